using System;
using System.Runtime.InteropServices;

namespace libqorvwbWrapper.Native
{
    // The glue's C interface: the one place that names its entry points.
    internal static partial class NativeMethods
    {
        internal const string Glue = "qorvwb-cli-glue";

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern void qorvwbcli_last_error(out IntPtr text, out int size);
    }
}
