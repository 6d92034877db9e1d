using System;
using System.Collections.Generic;

namespace libqorvwbWrapper.Native
{
    internal delegate int BoxListGetter(BoxHandle box, out BoxListHandle list);

    // Walks a copy of a core list, handing each entry's new box to make; an
    // entry for which make answers null is left out.
    internal static class BoxList
    {
        internal static List<T> Read<T>(BoxListGetter getter, BoxHandle box, Func<BoxHandle, T> make) where T : class
        {
            BoxListHandle list;
            GlueStatus.Check(getter(box, out list));
            using (list)
            {
                int size;
                GlueStatus.Check(NativeMethods.qorvwbcli_box_list_size(list, out size));
                var made = new List<T>(size);
                for (int i = 0; i < size; ++i)
                {
                    BoxHandle entry;
                    GlueStatus.Check(NativeMethods.qorvwbcli_box_list_at(list, i, out entry));
                    T wrapper = make(entry);
                    if (wrapper != null)
                    {
                        made.Add(wrapper);
                    }
                }
                return made;
            }
        }
    }
}
