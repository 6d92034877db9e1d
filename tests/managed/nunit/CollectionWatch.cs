using System.Runtime.CompilerServices;

namespace libqorvwbWrapper.Tests
{
    // Tells whether an object was collected without the test ever holding it
    // again. A WeakReference's IsAlive hands the object to the asking thread,
    // and Mono scans stacks conservatively: asked between collections, it may
    // keep the object it asks about. A sentinel that lives as long as the
    // object does is finalized once it is gone, and only that is read.
    internal sealed class CollectionWatch
    {
        private static readonly ConditionalWeakTable<object, Sentinel> s_Sentinels = new ConditionalWeakTable<object, Sentinel>();
        private volatile bool m_Collected;

        internal CollectionWatch(object watched)
        {
            s_Sentinels.Add(watched, new Sentinel(this));
        }

        internal bool Collected => m_Collected;

        private sealed class Sentinel
        {
            private readonly CollectionWatch m_Watch;

            internal Sentinel(CollectionWatch watch)
            {
                m_Watch = watch;
            }

            ~Sentinel()
            {
                m_Watch.m_Collected = true;
            }
        }
    }
}
