using System;

namespace libqorvwbWrapper
{
    // How a callback object reaches its wrapper: only while the wrapper is
    // alive, so that the core's copies of the callback keep nothing alive.
    public sealed class WeakReferrer<T> where T : class
    {
        private readonly WeakReference m_Object;

        public WeakReferrer(T owner)
        {
            m_Object = new WeakReference(owner);
        }

        public T Target => m_Object.Target as T;
    }
}
