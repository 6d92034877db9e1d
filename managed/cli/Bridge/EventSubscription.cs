using System;
using libqorvwbWrapper.Native;

namespace libqorvwbWrapper
{
    internal delegate int ConnectFunction(BoxHandle box, IntPtr callback, out ConnectionHandle connection);

    // Connects a callback object to a core event. The wrapper keeps the
    // connection and releases it when it is disposed or finalized, which
    // disconnects the slot and with it the core's hold on the callback.
    internal static class EventSubscription
    {
        internal static ConnectionHandle Connect<T1>(ConnectFunction connect, BoxHandle box, ICallbackCli<T1> callback)
        {
            IntPtr handle = CallbackBridge.MakeCallbackCliWrapper(callback);
            ConnectionHandle connection;
            GlueStatus.Check(connect(box, handle, out connection));
            return connection;
        }

        // The same in a wrapper's constructor: when connecting fails, what the
        // wrapper holds is released before the exception passes on.
        internal static ConnectionHandle ConnectOrRelease<T1>(ConnectFunction connect, BoxHandle box,
            ICallbackCli<T1> callback, IDisposable held)
        {
            try
            {
                return Connect(connect, box, callback);
            }
            catch
            {
                held.Dispose();
                throw;
            }
        }
    }
}
