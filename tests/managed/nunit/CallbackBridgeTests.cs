using System;
using System.Collections.Generic;
using System.IO;
using System.Windows;
using libqorvwbWrapper.Native;
using NUnit.Framework;

namespace libqorvwbWrapper.Tests
{
    [TestFixture]
    public class CallbackBridgeTests
    {
        [Test]
        public void TheCoreHoldingACallbackKeepsNoWrapperAlive()
        {
            var raised = new List<Point>();
            BoxHandle edit = null;
            try
            {
                Assert.That(TestGlue.OnFreshObjects(n =>
                {
                    edit?.Dispose();
                    edit = TestGlue.Make(2);
                    CollectionWatch wrapper = null;
                    return TestGlue.RunAndCollect(() =>
                    {
                        var freehand = (FreehandAnnotationCli)TestGlue.Wrap(edit);
                        freehand.OnAddPoint += raised.Add;
                        wrapper = new CollectionWatch(freehand);
                    }, () => wrapper.Collected && TestGlue.SlotCount(edit) == 0);
                }), Is.True, "a wrapper was collected");
                Assert.That(TestGlue.SlotCount(edit), Is.EqualTo(0), "finalizing the wrapper disconnects its slot");
                TestGlue.Push(edit, 1, 2);
                Assert.That(raised, Is.Empty);
            }
            finally
            {
                edit?.Dispose();
            }
        }

        [Test]
        public void DisposeDisconnectsTheWrappersSlots()
        {
            foreach (int type in new[] { 2, 3, 5, 7 })
            {
                using (var edit = TestGlue.Make(type))
                {
                    IAnnotationCli wrapper = TestGlue.Wrap(edit);
                    // A stroke's slot is there while somebody listens.
                    if (wrapper is FreehandAnnotationCli freehand)
                    {
                        freehand.OnAddPoint += point => { };
                    }
                    Assert.That(TestGlue.SlotCount(edit), Is.EqualTo(1), "type {0}", type);
                    wrapper.Dispose();
                    Assert.That(TestGlue.SlotCount(edit), Is.EqualTo(0), "type {0}", type);
                    TestGlue.NotifyMove(edit, 1, 1);
                }
            }
        }

        [Test]
        public void AnExceptionInAHandlerStaysOnTheManagedSide()
        {
            using (var edit = TestGlue.Make(2))
            using (var freehand = (FreehandAnnotationCli)TestGlue.Wrap(edit))
            {
                int calls = 0;
                freehand.OnAddPoint += point =>
                {
                    ++calls;
                    throw new InvalidOperationException("front end fault");
                };
                TextWriter error = Console.Error;
                var captured = new StringWriter();
                Console.SetError(captured);
                try
                {
                    freehand.Push(new Point(1, 1));
                    freehand.Push(new Point(2, 2));
                }
                finally
                {
                    Console.SetError(error);
                }
                Assert.That(calls, Is.EqualTo(2), "the core goes on delivering");
                StringAssert.Contains("front end fault", captured.ToString());
            }
        }
    }
}
