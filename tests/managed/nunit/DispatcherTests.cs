using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Threading;
using libqorvwbWrapper.Wpf;
using NUnit.Framework;

namespace libqorvwbWrapper.Tests
{
    [TestFixture]
    public class DispatcherTests
    {
        private Dispatcher m_Dispatcher;

        [SetUp]
        public void StartDispatcher()
        {
            m_Dispatcher = new Dispatcher();
        }

        [TearDown]
        public void StopDispatcher()
        {
            m_Dispatcher.InvokeShutdown();
        }

        [Test]
        public void InvokeReturnsOnlyAfterTheDispatcherThreadRanTheWork()
        {
            var order = new List<string>();
            Thread ranOn = null;
            object result = m_Dispatcher.Invoke(new Func<int>(() =>
            {
                Thread.Sleep(20);
                ranOn = Thread.CurrentThread;
                order.Add("work");
                return 42;
            }));
            order.Add("returned");
            Assert.That(order, Is.EqualTo(new[] { "work", "returned" }));
            Assert.That(ranOn, Is.SameAs(m_Dispatcher.Thread));
            Assert.That(result, Is.EqualTo(42));
        }

        [Test]
        public void InvokeOnTheDispatcherThreadRunsAtOnce()
        {
            var order = new List<string>();
            m_Dispatcher.Invoke(new Action(() =>
            {
                m_Dispatcher.Invoke(new Action(() => order.Add("inner")));
                order.Add("outer");
            }));
            Assert.That(order, Is.EqualTo(new[] { "inner", "outer" }));
        }

        [Test]
        public void TheWorksExceptionReachesTheCaller()
        {
            Assert.Throws<InvalidOperationException>(
                () => m_Dispatcher.Invoke(new Action(() => { throw new InvalidOperationException(); })));
            Assert.That(m_Dispatcher.Invoke(new Func<string>(() => "still running")), Is.EqualTo("still running"));
        }

        // A crash report names the line that failed, from another thread as
        // from the dispatcher's own.
        [Test]
        public void TheWorksExceptionKeepsItsOwnStack()
        {
            var fromOutside = Assert.Throws<InvalidOperationException>(
                () => m_Dispatcher.Invoke(new Action(FailingHandlerOfTheFrontEnd)));
            StringAssert.Contains(nameof(FailingHandlerOfTheFrontEnd), fromOutside.StackTrace);
            Exception fromInside = null;
            m_Dispatcher.Invoke(new Action(() =>
            {
                try
                {
                    m_Dispatcher.Invoke(new Action(FailingHandlerOfTheFrontEnd));
                }
                catch (Exception e)
                {
                    fromInside = e;
                }
            }));
            Assert.That(fromInside, Is.TypeOf<InvalidOperationException>());
            StringAssert.Contains(nameof(FailingHandlerOfTheFrontEnd), fromInside.StackTrace);
        }

        [MethodImpl(MethodImplOptions.NoInlining)]
        private static void FailingHandlerOfTheFrontEnd()
        {
            throw new InvalidOperationException("front end fault");
        }

        [Test]
        public void AfterShutdownInvokeRunsNothingAndDoesNotBlock()
        {
            m_Dispatcher.InvokeShutdown();
            bool ran = false;
            Assert.That(m_Dispatcher.Invoke(new Action(() => ran = true)), Is.Null);
            Assert.That(ran, Is.False);
        }

        [Test]
        public void TheApplicationHandsOutItsDispatcher()
        {
            var application = new Application(m_Dispatcher);
            Assert.That(Application.Current, Is.SameAs(application));
            Assert.That(Application.Current.Dispatcher, Is.SameAs(m_Dispatcher));
        }
    }
}
