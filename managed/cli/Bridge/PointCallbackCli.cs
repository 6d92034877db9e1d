using System;

namespace libqorvwbWrapper
{
    // A callback object of the point signature that hands the point to one
    // handler of its owner while the owner lives, and does nothing after.
    internal abstract class PointCallbackCli<TOwner> : WeakCallbackCli<TOwner, WBFloatPoint> where TOwner : class
    {
        protected PointCallbackCli(TOwner owner, Action<TOwner, WBFloatPoint> handler) : base(owner, handler) { }
    }
}
