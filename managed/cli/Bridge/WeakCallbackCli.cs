using System;

namespace libqorvwbWrapper
{
    // A callback object that hands its arguments to one handler of its owner
    // while the owner lives. Once the owner is gone it does nothing but
    // release what an argument holds natively.
    internal abstract class WeakCallbackCli<TOwner, T1> : ICallbackCli<T1> where TOwner : class
    {
        private readonly WeakReferrer<TOwner> m_Owner;
        private readonly Action<TOwner, T1> m_Handler;

        protected WeakCallbackCli(TOwner owner, Action<TOwner, T1> handler)
        {
            m_Owner = new WeakReferrer<TOwner>(owner);
            m_Handler = handler;
        }

        public void OnCallback(T1 argument)
        {
            TOwner owner = m_Owner.Target;
            if (owner != null)
            {
                m_Handler(owner, argument);
            }
            else
            {
                (argument as IDisposable)?.Dispose();
            }
        }
    }

    internal abstract class WeakCallbackCli<TOwner, T1, T2> : ICallbackCli<T1, T2> where TOwner : class
    {
        private readonly WeakReferrer<TOwner> m_Owner;
        private readonly Action<TOwner, T1, T2> m_Handler;

        protected WeakCallbackCli(TOwner owner, Action<TOwner, T1, T2> handler)
        {
            m_Owner = new WeakReferrer<TOwner>(owner);
            m_Handler = handler;
        }

        public void OnCallback(T1 first, T2 second)
        {
            TOwner owner = m_Owner.Target;
            if (owner != null)
            {
                m_Handler(owner, first, second);
            }
            else
            {
                (first as IDisposable)?.Dispose();
            }
        }
    }
}
