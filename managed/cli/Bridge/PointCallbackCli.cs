using System;

namespace libqorvwbWrapper
{
    // A callback object of the point signature that hands the point to one
    // handler of its owner while the owner lives, and does nothing after.
    internal abstract class PointCallbackCli<TOwner> : ICallbackCli<WBFloatPoint> where TOwner : class
    {
        private readonly WeakReferrer<TOwner> m_Owner;
        private readonly Action<TOwner, WBFloatPoint> m_Handler;

        protected PointCallbackCli(TOwner owner, Action<TOwner, WBFloatPoint> handler)
        {
            m_Owner = new WeakReferrer<TOwner>(owner);
            m_Handler = handler;
        }

        public void OnCallback(WBFloatPoint point)
        {
            TOwner owner = m_Owner.Target;
            if (owner != null)
            {
                m_Handler(owner, point);
            }
        }
    }
}
