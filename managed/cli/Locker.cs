using System;
using System.Threading;

// A region under a reentrant monitor lock, left when the region ends, also by
// an exception.
internal sealed class Locker : IDisposable
{
    private readonly object m_Target;

    internal Locker(object target)
    {
        m_Target = target;
        Monitor.Enter(m_Target);
    }

    public void Dispose()
    {
        Monitor.Exit(m_Target);
    }
}
