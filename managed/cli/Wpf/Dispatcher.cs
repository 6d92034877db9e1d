using System;
using System.Collections.Concurrent;
using System.Threading;

namespace libqorvwbWrapper.Wpf
{
    // Stands in for WPF's dispatcher, whose Mono version never returns from
    // Invoke: a user-interface thread of its own that runs work in order.
    // Invoke is synchronous; on the dispatcher's own thread it runs the work at
    // once. After shutdown nothing runs and Invoke returns at once, so that a
    // hand-over during teardown never blocks.
    public sealed class Dispatcher
    {
        private readonly BlockingCollection<DispatcherOperation> m_Queue = new BlockingCollection<DispatcherOperation>();
        private readonly Thread m_Thread;

        public Dispatcher()
        {
            m_Thread = new Thread(Run) { IsBackground = true, Name = "UI dispatcher" };
            m_Thread.Start();
        }

        public Thread Thread => m_Thread;

        public bool CheckAccess()
        {
            return Thread.CurrentThread == m_Thread;
        }

        // Runs the work on the dispatcher's thread and answers its result; an
        // exception of the work passes to the caller.
        public object Invoke(Delegate method, params object[] args)
        {
            if (method == null)
            {
                throw new ArgumentNullException(nameof(method));
            }
            if (CheckAccess())
            {
                return DispatcherOperation.Run(method, args);
            }
            DispatcherOperation operation = BeginInvoke(method, args);
            operation.Wait();
            return operation.Outcome();
        }

        // Queues the work and returns at once; after shutdown the operation is
        // aborted from the start.
        public DispatcherOperation BeginInvoke(Delegate method, params object[] args)
        {
            if (method == null)
            {
                throw new ArgumentNullException(nameof(method));
            }
            var operation = new DispatcherOperation(method, args);
            try
            {
                m_Queue.Add(operation);
            }
            catch (InvalidOperationException)
            {
                operation.Abort();
            }
            return operation;
        }

        // Ends the thread once the work already queued has run.
        public void InvokeShutdown()
        {
            m_Queue.CompleteAdding();
            if (!CheckAccess())
            {
                m_Thread.Join();
            }
        }

        private void Run()
        {
            foreach (DispatcherOperation item in m_Queue.GetConsumingEnumerable())
            {
                item.Execute();
            }
        }
    }
}
