using System;
using System.Runtime.InteropServices;

namespace libqorvwbWrapper.Native
{
    // Turns a glue status into the exception that a managed caller expects.
    internal static class GlueStatus
    {
        private const int Ok = 0, NullArgument = 1, WrongKind = 2, EmptyBox = 3;

        internal static void Check(int status)
        {
            if (status == Ok)
            {
                return;
            }
            IntPtr text;
            int size;
            NativeMethods.qorvwbcli_last_error(out text, out size);
            string message = Utf8UnicodeConverter.ToUnicode(text, size);
            switch (status)
            {
                case NullArgument: throw new ArgumentException(message);
                case WrongKind: throw new InvalidCastException(message);
                case EmptyBox: throw new NullReferenceException(message);
                default: throw new ExternalException(message);
            }
        }
    }
}
