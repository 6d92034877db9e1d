using System;
using NUnit.Framework;

namespace libqorvwbWrapper.Tests
{
    // Whatever the tests left to the finalizer is released while the runtime
    // still runs, not by its shutdown.
    [SetUpFixture]
    public class ReleaseBeforeShutdown
    {
        [TearDown]
        public void FinalizeWhatIsLeft()
        {
            for (int i = 0; i < 3; ++i)
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
            }
        }
    }
}
