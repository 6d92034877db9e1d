using Microsoft.Win32.SafeHandles;

namespace libqorvwbWrapper.Native
{
    // A copy of a core list of objects, walked once and released.
    internal sealed class BoxListHandle : SafeHandleZeroOrMinusOneIsInvalid
    {
        private BoxListHandle() : base(true) { }

        protected override bool ReleaseHandle()
        {
            NativeMethods.qorvwbcli_box_list_release(handle);
            return true;
        }
    }
}
