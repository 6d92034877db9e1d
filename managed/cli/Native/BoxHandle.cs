using Microsoft.Win32.SafeHandles;

namespace libqorvwbWrapper.Native
{
    // A native box holding one shared pointer of the core; releasing it drops
    // that reference, on Dispose or on the finalizer thread.
    internal sealed class BoxHandle : SafeHandleZeroOrMinusOneIsInvalid
    {
        private BoxHandle() : base(true) { }

        protected override bool ReleaseHandle()
        {
            NativeMethods.qorvwbcli_box_release(handle);
            return true;
        }
    }
}
