using System;

namespace libqorvwbWrapper.Native
{
    internal delegate int TextGetter(BoxHandle box, out IntPtr text, out int size);

    // Reads a string that the glue answers as UTF-8 with a length.
    internal static class NativeText
    {
        internal static string Read(TextGetter getter, BoxHandle box)
        {
            IntPtr text;
            int size;
            GlueStatus.Check(getter(box, out text, out size));
            return Utf8UnicodeConverter.ToUnicode(text, size);
        }
    }
}
