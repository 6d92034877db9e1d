using System;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // What the document, page and canvas wrappers share about their boxes.
    internal static class Wrappers
    {
        // Takes over the box; one of another interface is released and refused.
        internal static ref_shared_ptr<T> Box<T>(BoxHandle held)
        {
            try
            {
                return new ref_shared_ptr<T>(held);
            }
            catch
            {
                held?.Dispose();
                throw;
            }
        }

        // The box for a request; a disposed wrapper refuses every request.
        internal static BoxHandle Held<T>(ref_shared_ptr<T> box, bool disposed, object wrapper)
        {
            if (disposed)
            {
                throw new ObjectDisposedException(wrapper.GetType().Name);
            }
            return box.op_MemberSelection();
        }

        internal static bool IsSet(BoxHandle box)
        {
            int isSet;
            GlueStatus.Check(NativeMethods.qorvwbcli_box_is_set(box, out isSet));
            return isSet != 0;
        }
    }
}
