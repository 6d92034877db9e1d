using System;
using System.Collections.Generic;
using libqorvwbWrapper.Native;
using libqorvwbWrapper.Wpf;

namespace libqorvwbWrapper
{
    // The managed half of the core's dispatcher: runs each action that the
    // core hands over on the front end's user-interface thread and returns
    // when it has run. Once the client is being disposed, hand-overs that
    // have not started are dropped and new ones return at once, so that a
    // network thread never waits for a user-interface thread that is itself
    // waiting for the core's teardown.
    internal sealed class UIDispatcher
    {
        private readonly Dispatcher m_Dispatcher;
        private readonly HashSet<DispatcherOperation> m_Pending = new HashSet<DispatcherOperation>();
        private bool m_Closed;

        internal UIDispatcher(Dispatcher dispatcher)
        {
            m_Dispatcher = dispatcher;
        }

        internal void Invoke(IntPtr action)
        {
            if (m_Dispatcher.CheckAccess())
            {
                Run(action);
                return;
            }
            DispatcherOperation operation;
            lock (m_Pending)
            {
                if (m_Closed)
                {
                    return;
                }
                operation = m_Dispatcher.BeginInvoke(new Action(() => Run(action)));
                m_Pending.Add(operation);
            }
            operation.Wait();
            lock (m_Pending)
            {
                m_Pending.Remove(operation);
            }
        }

        // Work that already runs is left to finish: the action is in use.
        internal void Close()
        {
            lock (m_Pending)
            {
                m_Closed = true;
                foreach (DispatcherOperation operation in m_Pending)
                {
                    operation.Abort();
                }
            }
        }

        private static void Run(IntPtr action)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_action_run(action));
        }
    }
}
