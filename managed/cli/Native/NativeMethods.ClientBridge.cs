using System;
using System.Runtime.InteropServices;

namespace libqorvwbWrapper.Native
{
    internal static partial class NativeMethods
    {
        [StructLayout(LayoutKind.Sequential)]
        internal struct ClientBridgeFunctions
        {
            internal IntPtr None;
            internal IntPtr Flag;
            internal IntPtr Text;
            internal IntPtr TextPair;
            internal IntPtr Upload;
            internal IntPtr List;
            internal IntPtr Box;
            internal IntPtr Dispatch;
            internal IntPtr Download;
        }

        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void NoneFunction(IntPtr handle);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void FlagFunction(IntPtr handle, int value);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void TextFunction(IntPtr handle, IntPtr text, int size);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void TextPairFunction(IntPtr handle, IntPtr first, int firstSize, IntPtr second, int secondSize);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void UploadFunction(IntPtr handle, IntPtr documentID, int idSize, IntPtr title, int titleSize,
            int success, IntPtr reason, int reasonSize);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void ListFunction(IntPtr handle, IntPtr items, int count, int value, IntPtr first, int firstSize,
            IntPtr second, int secondSize);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void LentBoxFunction(IntPtr handle, IntPtr box, int value, IntPtr text, int size);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void DispatchFunction(IntPtr handle, IntPtr action);
        [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
        internal delegate void DownloadFunction(IntPtr handle, IntPtr url, int urlSize, IntPtr dir, int dirSize, IntPtr completion);

        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_client_bridge_register(ref ClientBridgeFunctions functions);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_action_run(IntPtr action);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern int qorvwbcli_completion_run(IntPtr completion, byte[] path, int size);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl)]
        internal static extern void qorvwbcli_completion_release(IntPtr completion);
        [DllImport(Glue, CallingConvention = CallingConvention.Cdecl, EntryPoint = "qorvwbcli_box_share")]
        internal static extern int qorvwbcli_box_share_lent(IntPtr box, out BoxHandle copy);
    }
}
