using System;

namespace libqorvwbWrapper
{
    // Callback objects of the client's signatures without arguments and with
    // three or four: as the others, they reach their owner only while it lives.
    internal abstract class WeakCallbackCli<TOwner> : ICallbackCli where TOwner : class
    {
        private readonly WeakReferrer<TOwner> m_Owner;
        private readonly Action<TOwner> m_Handler;

        protected WeakCallbackCli(TOwner owner, Action<TOwner> handler)
        {
            m_Owner = new WeakReferrer<TOwner>(owner);
            m_Handler = handler;
        }

        public void OnCallback()
        {
            TOwner owner = m_Owner.Target;
            if (owner != null)
            {
                m_Handler(owner);
            }
        }
    }

    internal abstract class WeakCallbackCli<TOwner, T1, T2, T3> : ICallbackCli<T1, T2, T3> where TOwner : class
    {
        private readonly WeakReferrer<TOwner> m_Owner;
        private readonly Action<TOwner, T1, T2, T3> m_Handler;

        protected WeakCallbackCli(TOwner owner, Action<TOwner, T1, T2, T3> handler)
        {
            m_Owner = new WeakReferrer<TOwner>(owner);
            m_Handler = handler;
        }

        public void OnCallback(T1 first, T2 second, T3 third)
        {
            TOwner owner = m_Owner.Target;
            if (owner != null)
            {
                m_Handler(owner, first, second, third);
            }
        }
    }

    internal abstract class WeakCallbackCli<TOwner, T1, T2, T3, T4> : ICallbackCli<T1, T2, T3, T4> where TOwner : class
    {
        private readonly WeakReferrer<TOwner> m_Owner;
        private readonly Action<TOwner, T1, T2, T3, T4> m_Handler;

        protected WeakCallbackCli(TOwner owner, Action<TOwner, T1, T2, T3, T4> handler)
        {
            m_Owner = new WeakReferrer<TOwner>(owner);
            m_Handler = handler;
        }

        public void OnCallback(T1 first, T2 second, T3 third, T4 fourth)
        {
            TOwner owner = m_Owner.Target;
            if (owner != null)
            {
                m_Handler(owner, first, second, third, fourth);
            }
        }
    }
}
