using Microsoft.Win32.SafeHandles;

namespace libqorvwbWrapper.Native
{
    // A slot connected to a core event; releasing it disconnects the slot.
    internal sealed class ConnectionHandle : SafeHandleZeroOrMinusOneIsInvalid
    {
        private ConnectionHandle() : base(true) { }

        protected override bool ReleaseHandle()
        {
            NativeMethods.qorvwbcli_connection_release(handle);
            return true;
        }
    }
}
