using System;
using System.Runtime.InteropServices;
using libqorvwbWrapper.Native;

namespace libqorvwbWrapper
{
    // The glue calls managed code through one static function per signature,
    // which finds the callback object by its handle. Nothing may escape into
    // the native frames below: an exception there would end the process.
    internal static class CallbackBridge
    {
        private static readonly NativeMethods.FreeHandleFunction s_FreeHandle = FreeHandle;
        private static readonly NativeMethods.PointFunction s_Point = OnPoint;

        static CallbackBridge()
        {
            var functions = new NativeMethods.BridgeFunctions
            {
                FreeHandle = Marshal.GetFunctionPointerForDelegate(s_FreeHandle),
                Point = Marshal.GetFunctionPointerForDelegate(s_Point),
            };
            GlueStatus.Check(NativeMethods.qorvwbcli_bridge_register(ref functions));
        }

        // A strong handle to the callback object; the glue owns it from the
        // call it is passed to and frees it when the core drops the callback.
        internal static IntPtr MakeCallbackCliWrapper<T1>(ICallbackCli<T1> callback)
        {
            return GCHandle.ToIntPtr(GCHandle.Alloc(callback));
        }

        private static void FreeHandle(IntPtr handle)
        {
            try
            {
                GCHandle.FromIntPtr(handle).Free();
            }
            catch (Exception e)
            {
                Report(e);
            }
        }

        private static void OnPoint(IntPtr handle, WBFloatPoint point)
        {
            try
            {
                ((ICallbackCli<WBFloatPoint>)GCHandle.FromIntPtr(handle).Target).OnCallback(point);
            }
            catch (Exception e)
            {
                Report(e);
            }
        }

        internal static void Report(Exception e)
        {
            try
            {
                Console.Error.WriteLine("libqorvwb-cli: a managed callback threw: {0}", e);
            }
            catch
            {
                // Nowhere left to tell; the native caller must still go on.
            }
        }
    }
}
