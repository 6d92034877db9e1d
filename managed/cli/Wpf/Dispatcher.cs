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
        private readonly BlockingCollection<WorkItem> m_Queue = new BlockingCollection<WorkItem>();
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
                return method.DynamicInvoke(args);
            }
            var item = new WorkItem(method, args);
            try
            {
                m_Queue.Add(item);
            }
            catch (InvalidOperationException)
            {
                return null;
            }
            item.Done.Wait();
            if (item.Failure != null)
            {
                throw item.Failure;
            }
            return item.Result;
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
            foreach (WorkItem item in m_Queue.GetConsumingEnumerable())
            {
                item.Execute();
            }
        }

        private sealed class WorkItem
        {
            private readonly Delegate m_Method;
            private readonly object[] m_Args;

            internal WorkItem(Delegate method, object[] args)
            {
                m_Method = method;
                m_Args = args;
            }

            internal readonly ManualResetEventSlim Done = new ManualResetEventSlim();
            internal object Result;
            internal Exception Failure;

            internal void Execute()
            {
                try
                {
                    Result = m_Method.DynamicInvoke(m_Args);
                }
                catch (System.Reflection.TargetInvocationException e)
                {
                    Failure = e.InnerException ?? e;
                }
                catch (Exception e)
                {
                    Failure = e;
                }
                Done.Set();
            }
        }
    }
}
