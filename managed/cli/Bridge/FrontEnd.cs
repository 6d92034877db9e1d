using System;
using System.Reflection;

namespace libqorvwbWrapper
{
    // A wrapper that the front end may release from inside one of its events.
    internal interface IReleasable
    {
        bool IsReleased { get; }
    }

    // How the wrapper calls the front end's code from within a native call.
    // The handlers are read once, so that one added, removed or replaced from
    // inside takes effect at the next raise. Each runs in turn: one that throws
    // is reported and the others still run, and so does what the wrapper owes
    // the core afterwards; a managed exception never reaches the native frames
    // below. Once the wrapper is released, no further handler is called.
    internal static class FrontEnd
    {
        internal static void Raise<THandler>(IReleasable owner, THandler handlers, Action<THandler> call)
            where THandler : class
        {
            var list = handlers as Delegate;
            if (list == null)
            {
                return;
            }
            foreach (Delegate one in list.GetInvocationList())
            {
                if (owner != null && owner.IsReleased)
                {
                    return;
                }
                Call(call, (THandler)(object)one);
            }
        }

        // One call of the front end's code that is no event (its sink, its
        // downloader).
        internal static void Call<T>(Action<T> call, T argument)
        {
            try
            {
                call(argument);
            }
            catch (TargetInvocationException e) when (e.InnerException != null)
            {
                CallbackBridge.Report(e.InnerException);
            }
            catch (Exception e)
            {
                CallbackBridge.Report(e);
            }
        }
    }
}
