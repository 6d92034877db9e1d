using System;
using System.Collections.Generic;
using System.Linq;
using NUnit.Framework;
using libqorvwbWrapper.Native;

namespace libqorvwbWrapper.Tests
{
    [TestFixture]
    public class ViewerCanvasWrapperTests
    {
        private const string A = "0_000000000000000000000000000000AA", B = "0_000000000000000000000000000000BB",
            T = "2_000000000000000000000000000000CC";

        private BoxHandle m_Canvas;
        private readonly List<BoxHandle> m_Annotations = new List<BoxHandle>();

        [SetUp]
        public void MakeCanvas()
        {
            m_Canvas = TestDocument.NewCanvas();
        }

        [TearDown]
        public void ReleaseAll()
        {
            m_Annotations.ForEach(a => a.Dispose());
            m_Annotations.Clear();
            m_Canvas.Dispose();
        }

        private BoxHandle Add(int type, string id)
        {
            BoxHandle annotation = TestGlue.Make(type, id);
            m_Annotations.Add(annotation);
            TestDocument.CanvasAdd(m_Canvas, annotation);
            return annotation;
        }

        private ViewerCanvasCli Wrap()
        {
            BoxHandle shared;
            GlueStatus.Check(NativeMethods.qorvwbcli_box_share(m_Canvas.DangerousGetHandle(), out shared));
            return new ViewerCanvasCli(shared);
        }

        private BoxHandle AddCounted(string id)
        {
            BoxHandle annotation = TestGlue.MakeCounted(id);
            m_Annotations.Add(annotation);
            TestDocument.CanvasAdd(m_Canvas, annotation);
            return annotation;
        }

        // The wrappers are found by ID without reading the held annotations'
        // IDs across the glue again, whatever the canvas holds.
        [Test]
        public void NoticesDoNotReadTheHeldAnnotationsIDsAgain()
        {
            List<BoxHandle> held = Enumerable.Range(0, 200).Select(i => AddCounted("0_" + i.ToString("X32"))).ToList();
            using (ViewerCanvasCli canvas = Wrap())
            {
                Assert.That(canvas.Annotations.Count, Is.EqualTo(200));
                int[] before = held.Select(TestGlue.IdReads).ToArray();
                BoxHandle added = AddCounted("0_" + 500.ToString("X32"));
                AddCounted("0_" + 501.ToString("X32"));
                TestDocument.CanvasRemove(m_Canvas, added);
                TestDocument.CanvasRemove(m_Canvas, held[100]);
                Assert.That(canvas.Annotations.Count, Is.EqualTo(200));
                held.RemoveAt(100);
                before = before.Take(100).Concat(before.Skip(101)).ToArray();
                Assert.That(held.Select(TestGlue.IdReads).ToArray(), Is.EqualTo(before));
            }
        }

        // The core's canvas may list an ID twice: a removal takes the first,
        // and the next of that ID is found after it.
        [Test]
        public void AnIDListedTwiceIsRemovedOneWrapperAtATime()
        {
            BoxHandle first = Add(2, A);
            Add(2, B);
            BoxHandle second = Add(2, A);
            using (ViewerCanvasCli canvas = Wrap())
            {
                List<IAnnotationCli> built = canvas.Annotations;
                var removed = new List<IAnnotationCli>();
                canvas.OnRemoveAnnotation += a => removed.Add(a);
                TestDocument.CanvasRemove(m_Canvas, first);
                Assert.That(canvas.Annotations, Is.EqualTo(new[] { built[1], built[2] }));
                TestDocument.CanvasRemove(m_Canvas, second);
                Assert.That(canvas.Annotations, Is.EqualTo(new[] { built[1] }));
                Assert.That(removed, Is.EqualTo(new[] { built[0], built[2] }));
                var heard = new List<IAnnotationCli>();
                canvas.OnAddAnnotation += a => heard.Add(a);
                Add(2, B);
                Assert.That(heard, Is.EqualTo(new[] { built[1] }));
                Assert.That(canvas.Annotations.Count, Is.EqualTo(1));
            }
        }

        [Test]
        public void TheListIsBuiltFromTheCoreOnFirstUseWithoutRemovals()
        {
            Add(2, A);
            Add(4, "4_1");
            Add(6, T);
            using (ViewerCanvasCli canvas = Wrap())
            {
                Assert.That(canvas.Annotations.Select(a => a.ID), Is.EqualTo(new[] { A, T }));
                Assert.That(canvas.Annotations, Is.Not.SameAs(canvas.Annotations), "a new list each time");
                Assert.That(canvas.Annotations[0], Is.SameAs(canvas.Annotations[0]), "the same wrappers");
            }
        }

        [Test]
        public void AnAddNoticeForAListedIdRaisesTheWrapperHeldAndKeepsTheList()
        {
            using (ViewerCanvasCli canvas = Wrap())
            {
                var raised = new List<IAnnotationCli>();
                canvas.OnAddAnnotation += raised.Add;
                BoxHandle first = Add(2, A);
                TestDocument.CanvasAdd(m_Canvas, first);
                Add(2, B);
                Add(4, "4_1");
                Assert.That(raised.Select(a => a.ID), Is.EqualTo(new[] { A, A, B }));
                Assert.That(raised[1], Is.SameAs(raised[0]));
                Assert.That(canvas.Annotations, Is.EqualTo(new[] { raised[0], raised[2] }));
            }
        }

        [Test]
        public void GetAnnotationClisAnswersTheWrappersOfOneType()
        {
            Add(2, A);
            Add(6, T);
            using (ViewerCanvasCli canvas = Wrap())
            {
                Add(2, B);
                List<FreehandAnnotationCli> freehands = canvas.GetAnnotationClis<FreehandAnnotationCli>(2);
                Assert.That(freehands.Select(f => f.ID), Is.EqualTo(new[] { A, B }));
                Assert.That(canvas.GetAnnotationClis<TextAnnotationCli>(6).Single().ID, Is.EqualTo(T));
                Assert.That(canvas.GetAnnotationClis<IAnnotationCli>(3), Is.Empty);
            }
        }

        [Test]
        public void ARemoveNoticeTakesTheFirstWrapperOfItsIdAndAnUnknownIdRaisesNothing()
        {
            BoxHandle a = Add(2, A);
            Add(6, T);
            using (ViewerCanvasCli canvas = Wrap())
            {
                IAnnotationCli held = canvas.Annotations[0];
                var removed = new List<IAnnotationCli>();
                canvas.OnRemoveAnnotation += removed.Add;
                TestDocument.CanvasRemove(m_Canvas, a);
                BoxHandle stray = TestGlue.Make(2, B);
                m_Annotations.Add(stray);
                TestDocument.CanvasRemove(m_Canvas, stray);
                Assert.That(removed, Is.EqualTo(new[] { held }));
                Assert.That(canvas.Annotations.Select(x => x.ID), Is.EqualTo(new[] { T }));
            }
        }

        [Test]
        public void AHandlerMayReadTheListWhileItIsRaised()
        {
            using (ViewerCanvasCli canvas = Wrap())
            {
                int seen = -1;
                canvas.OnAddAnnotation += annotation => seen = canvas.Annotations.Count;
                Add(2, A);
                Assert.That(seen, Is.EqualTo(1));
            }
        }

        [Test]
        public void AThrowingHandlerLeavesTheLockAndTheListInStep()
        {
            using (ViewerCanvasCli canvas = Wrap())
            {
                int calls = 0;
                canvas.OnAddAnnotation += annotation =>
                {
                    ++calls;
                    throw new InvalidOperationException("front end fault");
                };
                System.IO.TextWriter error = Console.Error;
                Console.SetError(new System.IO.StringWriter());
                try
                {
                    Add(2, A);
                    Add(2, B);
                }
                finally
                {
                    Console.SetError(error);
                }
                Assert.That(calls, Is.EqualTo(2));
                int listed = -1;
                var other = new System.Threading.Thread(() => listed = canvas.Annotations.Count);
                other.Start();
                Assert.That(other.Join(5000), Is.True, "the lock was left");
                Assert.That(listed, Is.EqualTo(2));
            }
        }

        [Test]
        public void DisposeDisconnectsRaisesNothingMoreAndRefusesRequests()
        {
            ViewerCanvasCli canvas = Wrap();
            var raised = new List<IAnnotationCli>();
            canvas.OnAddAnnotation += raised.Add;
            Assert.That(TestDocument.CanvasSlots(m_Canvas), Is.EqualTo(2));
            canvas.Dispose();
            Assert.That(TestDocument.CanvasSlots(m_Canvas), Is.EqualTo(0));
            Add(2, A);
            Assert.That(raised, Is.Empty);
            Assert.Throws<ObjectDisposedException>(() => { var list = canvas.Annotations; });
            Assert.Throws<ObjectDisposedException>(() => canvas.GetAnnotationClis<IAnnotationCli>(2));
            canvas.Dispose();
        }

        [Test]
        public void AnUndisposedCanvasIsCollectedAndItsSlotsGo()
        {
            var raised = new List<IAnnotationCli>();
            Assert.That(TestGlue.OnFreshObjects(n =>
            {
                if (n > 0)
                {
                    m_Canvas.Dispose();
                    m_Canvas = TestDocument.NewCanvas();
                }
                CollectionWatch wrapper = null;
                return TestGlue.RunAndCollect(() =>
                {
                    ViewerCanvasCli canvas = Wrap();
                    canvas.OnAddAnnotation += raised.Add;
                    wrapper = new CollectionWatch(canvas);
                }, () => wrapper.Collected && TestDocument.CanvasSlots(m_Canvas) == 0);
            }), Is.True, "a wrapper was collected");
            Assert.That(TestDocument.CanvasSlots(m_Canvas), Is.EqualTo(0));
            Add(2, A);
            Assert.That(raised, Is.Empty);
        }
    }
}
