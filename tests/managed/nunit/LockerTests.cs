using System;
using System.Threading;
using NUnit.Framework;

namespace libqorvwbWrapper.Tests
{
    [TestFixture]
    public class LockerTests
    {
        [Test]
        public void TheSameThreadEntersAgainAndAnExceptionLeavesTheRegion()
        {
            var target = new object();
            try
            {
                using (new Locker(target))
                using (new Locker(target))
                {
                    throw new InvalidOperationException();
                }
            }
            catch (InvalidOperationException)
            {
            }
            bool entered = false;
            var other = new Thread(() => entered = Monitor.TryEnter(target, 1000));
            other.Start();
            other.Join();
            Assert.That(entered, Is.True, "no region still holds the lock");
        }
    }
}
