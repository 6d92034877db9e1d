using System;
using System.Reflection;
using System.Runtime.ExceptionServices;
using System.Threading;

namespace libqorvwbWrapper.Wpf
{
    public enum DispatcherOperationStatus
    {
        Pending = 0,
        Aborted = 1,
        Completed = 2,
        Executing = 3,
    }

    // Stands in for WPF's queued work: it runs once on the dispatcher's thread
    // unless it is aborted before it starts.
    public sealed class DispatcherOperation
    {
        private readonly Delegate m_Method;
        private readonly object[] m_Args;
        private readonly ManualResetEventSlim m_Done = new ManualResetEventSlim();
        private readonly object m_Lock = new object();
        private DispatcherOperationStatus m_Status = DispatcherOperationStatus.Pending;
        private object m_Result;
        // Captured with its stack, so that the rethrow points at the line
        // that failed rather than at the dispatcher.
        private ExceptionDispatchInfo m_Failure;

        internal DispatcherOperation(Delegate method, object[] args)
        {
            m_Method = method;
            m_Args = args;
        }

        public DispatcherOperationStatus Status
        {
            get
            {
                lock (m_Lock)
                {
                    return m_Status;
                }
            }
        }

        // Answers whether the work will now never run.
        public bool Abort()
        {
            lock (m_Lock)
            {
                if (m_Status != DispatcherOperationStatus.Pending)
                {
                    return false;
                }
                m_Status = DispatcherOperationStatus.Aborted;
            }
            m_Done.Set();
            return true;
        }

        // Returns once the work has run or was aborted.
        public DispatcherOperationStatus Wait()
        {
            m_Done.Wait();
            return Status;
        }

        internal object Outcome()
        {
            m_Failure?.Throw();
            return m_Result;
        }

        // Runs the work and lets its own exception out, not the reflection
        // wrapper around it, as WPF does.
        internal static object Run(Delegate method, object[] args)
        {
            try
            {
                return method.DynamicInvoke(args);
            }
            catch (TargetInvocationException e) when (e.InnerException != null)
            {
                ExceptionDispatchInfo.Capture(e.InnerException).Throw();
                throw;
            }
        }

        internal void Execute()
        {
            lock (m_Lock)
            {
                if (m_Status != DispatcherOperationStatus.Pending)
                {
                    return;
                }
                m_Status = DispatcherOperationStatus.Executing;
            }
            try
            {
                m_Result = Run(m_Method, m_Args);
            }
            catch (Exception e)
            {
                m_Failure = ExceptionDispatchInfo.Capture(e);
            }
            lock (m_Lock)
            {
                m_Status = DispatcherOperationStatus.Completed;
            }
            m_Done.Set();
        }
    }
}
