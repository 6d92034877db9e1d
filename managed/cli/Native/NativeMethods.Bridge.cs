using System;
using System.Runtime.InteropServices;

namespace libqorvwbWrapper.Native
{
    internal static partial class NativeMethods
    {
        [StructLayout(LayoutKind.Sequential)]
        internal struct BridgeFunctions
        {
            internal IntPtr FreeHandle;
            internal IntPtr Point;
        }

        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void FreeHandleFunction(IntPtr handle);

        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void PointFunction(IntPtr handle, WBFloatPoint point);

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_bridge_register(ref BridgeFunctions functions);
    }
}
