using System;
using System.Collections.Generic;
using System.Linq;
using System.Threading;
using System.Windows;
using System.Windows.Media;
using NUnit.Framework;

namespace libqorvwbWrapper.Tests
{
    [TestFixture]
    public class DocumentEditorWrapperTests
    {
        private TestDocument m_Document;

        [SetUp]
        public void MakeDocument()
        {
            m_Document = new TestDocument();
        }

        [TearDown]
        public void ReleaseDocument()
        {
            m_Document.Dispose();
        }

        // Another attempt of a collection test gets a document of its own.
        private void FreshDocument(int attempt)
        {
            if (attempt > 0)
            {
                m_Document.Dispose();
                m_Document = new TestDocument();
            }
        }

        private void AnswerThreePages()
        {
            m_Document.Answer("doc1", "p2", true, "p1", "p2", "p3");
        }

        private static string[] IDs(IEnumerable<PageEditorCli> pages)
        {
            return pages.Select(p => p.ID).ToArray();
        }

        [Test]
        public void TheSubscriptionRaisesItsDataThenThePublishedPageAndListsEveryPage()
        {
            using (DocumentEditorCli editor = m_Document.Wrap())
            {
                var raised = new List<string>();
                SubscribeDocumentCli data = null;
                editor.OnSubscribeDocument += d => { data = d; raised.Add("subscribed"); };
                editor.OnChangePage += p => raised.Add("page " + p.ID);
                AnswerThreePages();
                Assert.That(raised, Is.EqualTo(new[] { "subscribed", "page p2" }));
                Assert.That(data.IsPublished, Is.True);
                Assert.That(data.PublishedPage, Is.EqualTo("p2"));
                Assert.That(data.PageSummaryList.Select(s => s.ID), Is.EqualTo(new[] { "p1", "p2", "p3" }));
                Assert.That(data.PageSummaryList[2].Size, Is.EqualTo(new Size(800, 600)));
                Assert.That(data.PageSummaryList, Is.SameAs(data.PageSummaryList));

                List<PageEditorCli> pages = editor.PageEditorList;
                Assert.That(IDs(pages), Is.EqualTo(new[] { "p1", "p2", "p3" }));
                Assert.That(editor.PageEditorList, Is.EqualTo(pages).And.Not.SameAs(pages), "the same wrappers in a new list");
                Assert.That(pages[2].Size, Is.EqualTo(new Size(800, 600)));
                Assert.That(editor.CurrentPageNumber, Is.EqualTo(1u));
                Assert.That(editor.MaxPageNumber, Is.EqualTo(3u));
                Assert.That(editor.DocumentID, Is.EqualTo("doc1"));
            }
        }

        [Test]
        public void PageNoticesKeepTheListInStep()
        {
            using (DocumentEditorCli editor = m_Document.Wrap())
            {
                AnswerThreePages();
                List<PageEditorCli> pages = editor.PageEditorList;
                var added = new List<PageEditorCli>();
                var removed = new List<IList<PageEditorCli>>();
                var changed = new List<PageEditorCli>();
                editor.OnPageAdded += added.Add;
                editor.OnPageRemoved += removed.Add;
                editor.OnChangePage += changed.Add;

                m_Document.AddPages("doc1", "p4,p2");
                Assert.That(IDs(added), Is.EqualTo(new[] { "p4", "p2" }));
                Assert.That(added[1], Is.SameAs(pages[1]), "a known page's wrapper is the one already held");
                Assert.That(IDs(editor.PageEditorList), Is.EqualTo(new[] { "p1", "p2", "p3", "p4", "p2" }));

                m_Document.RemovePages("doc1", "p1,unknown");
                Assert.That(removed.Count, Is.EqualTo(1));
                Assert.That(removed[0], Is.EqualTo(new[] { pages[0] }));
                m_Document.RemovePages("doc1", "unknown");
                Assert.That(removed[1], Is.Empty, "raised also when nothing matched");

                m_Document.Focus("doc1", "p3");
                m_Document.Focus("other", "p1");
                Assert.That(changed, Is.EqualTo(new[] { pages[2] }));
            }
        }

        [Test]
        public void APageAddedBeforeAnyListIsTheOnlyOneListed()
        {
            using (DocumentEditorCli editor = m_Document.Wrap())
            {
                m_Document.AddPages("", "n1");
                AnswerThreePages();
                Assert.That(IDs(editor.PageEditorList), Is.EqualTo(new[] { "n1" }));
            }
        }

        [Test]
        public void MouseInputDrawsAStrokeThatThePageCanvasHolds()
        {
            using (DocumentEditorCli editor = m_Document.Wrap())
            {
                AnswerThreePages();
                PageEditorCli page = editor.PageEditorList[1];
                var shown = new List<IAnnotationCli>();
                page.Canvas.OnAddAnnotation += shown.Add;
                var destroyed = new List<WhiteboardToolType_tag>();
                editor.OnDestroyTool += destroyed.Add;

                editor.SetTool(WhiteboardToolType_tag.WB_TOOL_TYPE_FREE_HAND_DRAW);
                editor.SetColor(Color.FromArgb(255, 0, 0, 255));
                editor.SetWeight(4);
                editor.MouseDown(new Point(10.25, 20.5), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_SHIFT);
                editor.MouseDraggedDelta(new Point(5, 5), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
                editor.MouseDraggedDelta(new Point(5, 0), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
                editor.MouseUp(new Point(20.25, 25.5), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);

                string[] held = m_Document.LayerIDs("p2", TestDocument.Canvas);
                Assert.That(held.Length, Is.EqualTo(1));
                StringAssert.StartsWith("0_", held[0]);
                var stroke = (FreehandAnnotationCli)shown.Single();
                Assert.That(stroke.ID, Is.EqualTo(held[0]));
                Assert.That(page.Canvas.Annotations, Is.EqualTo(new[] { stroke }));
                Assert.That(stroke.Color, Is.EqualTo(Color.FromArgb(255, 0, 0, 255)));
                Assert.That(stroke.Weight, Is.EqualTo(4.0));
                Assert.That(new[] { stroke.X, stroke.Y }, Is.EqualTo(new[] { 10.25, 20.5 }), "the press point as the core got it");
                Assert.That(stroke.Points.Count, Is.EqualTo(3));

                editor.MouseDown(new Point(1, 1), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
                editor.SetTool(WhiteboardToolType_tag.WB_TOOL_TYPE_HAND);
                Assert.That(destroyed, Is.EqualTo(new[] { WhiteboardToolType_tag.WB_TOOL_TYPE_FREE_HAND_DRAW }));
            }
        }

        [Test]
        public void InputThatTheFrontEndMayPassInHarmsNothing()
        {
            using (DocumentEditorCli editor = m_Document.Wrap(null))
            {
                AnswerThreePages();
                editor.SetTool(WhiteboardToolType_tag.WB_TOOL_TYPE_FREE_HAND_DRAW);
                editor.MouseDown(new Point(double.NaN, 1), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
                editor.MouseDraggedDelta(new Point(double.PositiveInfinity, 1), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
                editor.MouseUp(new Point(1, double.NegativeInfinity), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
                editor.MouseEnter(new Point(double.NaN, double.NaN));
                editor.MouseMove(new Point(1e300, -1e300));
                editor.MouseExit(new Point(double.NaN, 0));
                editor.ScrollWheel(new Point(double.NaN, 0));
                editor.ChangeScale(double.NaN);
                editor.SetWeight(double.NaN);
                editor.SetFontSize(double.PositiveInfinity);
                editor.ChangePage(null);
                editor.Subscribe();
                editor.RemovePages(new string[] { null, "p1" });
                editor.RemovePages(new string[0]);
                Assert.That(m_Document.LayerIDs("p2", TestDocument.Canvas), Is.Empty);
                Assert.That(editor.DocumentID, Is.Null);
                Assert.Throws<ArgumentNullException>(() => editor.RemovePages(null));
                Assert.Throws<ArgumentException>(() => editor.SetTool((WhiteboardToolType_tag)6));
                Assert.Throws<ArgumentException>(() => editor.SetShapeTool((WhiteboardShapeToolType_tag)(-1)));
                editor.SetShapeTool(WhiteboardShapeToolType_tag.WB_SHAPE_TOOL_TYPE_STAR_LINE);
            }
        }

        [Test]
        public void ARefusedSubscriptionRaisesNoPageChange()
        {
            using (DocumentEditorCli editor = m_Document.Wrap())
            {
                int changes = 0;
                editor.OnChangePage += p => ++changes;
                m_Document.Answer("doc1", "", false);
                Assert.That(changes, Is.EqualTo(0));
                Assert.That(editor.PageEditorList, Is.Empty);
            }
        }

        private static readonly Action<DocumentEditorCli>[] s_Requests =
        {
            e => e.ScrollWheel(new Point()),
            e => e.MouseDown(new Point(), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE),
            e => e.MouseDraggedDelta(new Point(), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE),
            e => e.MouseUp(new Point(), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE),
            e => e.MouseEnter(new Point()),
            e => e.MouseExit(new Point()),
            e => e.MouseMove(new Point()),
            e => e.ChangeScale(1),
            e => e.ChangePage("p1"),
            e => e.SetTool(WhiteboardToolType_tag.WB_TOOL_TYPE_HAND),
            e => e.SetShapeTool(WhiteboardShapeToolType_tag.WB_SHAPE_TOOL_TYPE_LINE),
            e => e.SetColor(Color.FromArgb(1, 2, 3, 4)),
            e => e.SetWeight(1),
            e => e.SetFontSize(1),
            e => e.NextPage(),
            e => e.PrevPage(),
            e => e.Subscribe(),
            e => e.AddPage(),
            e => e.RemovePages(new[] { "p1" }),
            e => { var v = e.PageScale; },
            e => { var v = e.CurrentPageNumber; },
            e => { var v = e.MaxPageNumber; },
            e => { var v = e.PageEditorList; },
        };

        [Test]
        public void AfterDisposeEveryRequestIsRefused([Range(0, 22)] int request)
        {
            DocumentEditorCli editor = m_Document.Wrap();
            editor.Dispose();
            Assert.Throws<ObjectDisposedException>(() => s_Requests[request](editor));
            editor.Dispose();
        }

        [Test]
        public void DisposeEndsTheCoreEditorAndDisconnectsSoNothingIsRaisedAfterwards()
        {
            DocumentEditorCli editor = m_Document.Wrap();
            Assert.That(m_Document.EditorSlots, Is.EqualTo(4));
            var raised = new List<string>();
            editor.OnSubscribeDocument += d => raised.Add("subscribed");
            editor.OnChangePage += p => raised.Add("page");
            AnswerThreePages();
            List<PageEditorCli> pages = editor.PageEditorList;
            int pageSlots = m_Document.PageSlots;
            Assert.That(pageSlots, Is.GreaterThanOrEqualTo(3 * 12));
            pages[0].OnChangeScale += s => raised.Add("scale");

            pages.ForEach(p => p.Dispose());
            Assert.That(m_Document.PageSlots, Is.EqualTo(pageSlots - 3 * 2), "a page wrapper disconnects its own slots only");
            foreach (PageEditorCli page in pages)
            {
                foreach (ViewerCanvasCli layer in new[] { page.Canvas, page.TempCanvas, page.OverlayCanvas, page.OverlayTempCanvas, page.BackgroundCanvas })
                {
                    layer.Dispose();
                }
            }
            Assert.That(m_Document.PageSlots, Is.EqualTo(pageSlots - 3 * 12));
            Assert.Throws<ObjectDisposedException>(() => { var id = pages[0].ID; });
            Assert.Throws<ObjectDisposedException>(() => pages[0].Undo());

            raised.Clear();
            editor.Dispose();
            Assert.That(m_Document.EditorAlive, Is.False, "the wrapper held the core editor's last reference");
            AnswerThreePages();
            Assert.That(raised, Is.Empty);
        }

        [Test]
        public void PageWrappersOutliveTheEditorWrapperAndKeepTheirPages()
        {
            DocumentEditorCli editor = m_Document.Wrap();
            AnswerThreePages();
            PageEditorCli page = editor.PageEditorList[1];
            editor.SetTool(WhiteboardToolType_tag.WB_TOOL_TYPE_FREE_HAND_DRAW);
            editor.MouseDown(new Point(1, 1), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
            editor.MouseUp(new Point(2, 2), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
            editor.Dispose();
            Assert.That(m_Document.EditorAlive, Is.False);
            Assert.That(page.ID, Is.EqualTo("p2"), "the page wrapper holds its own share of the core page");
            Assert.That(page.Canvas.Annotations.Count, Is.EqualTo(1));
            page.Dispose();
            Assert.That(page.Canvas.Annotations.Count, Is.EqualTo(1), "a layer wrapper holds its own share of the core layer");
            page.Canvas.Dispose();
        }

        [Test]
        public void AnUndisposedEditorIsCollectedAndItsCallbacksGo()
        {
            var raised = new List<string>();
            Assert.That(TestGlue.OnFreshObjects(n =>
            {
                FreshDocument(n);
                raised.Clear();
                CollectionWatch wrapper = null;
                return TestGlue.RunAndCollect(() =>
                {
                    DocumentEditorCli editor = m_Document.Wrap();
                    editor.OnChangePage += p => raised.Add("page");
                    editor.OnSubscribeDocument += d => raised.Add("subscribed");
                    AnswerThreePages();
                    Assert.That(editor.PageEditorList.Count, Is.EqualTo(3));
                    wrapper = new CollectionWatch(editor);
                }, () => wrapper.Collected && !m_Document.EditorAlive);
            }), Is.True, "a wrapper was collected");
            Assert.That(raised, Is.EqualTo(new[] { "subscribed", "page" }));
            Assert.That(m_Document.EditorAlive, Is.False, "finalizing the boxes released the core editor");
        }

        [Test]
        public void ACollectedWrapperOfALivingEditorLeavesNoSlotsAndHearsNothing()
        {
            var raised = new List<string>();
            Assert.That(TestGlue.OnFreshObjects(n =>
            {
                FreshDocument(n);
                CollectionWatch wrapper = null;
                return TestGlue.RunAndCollect(() =>
                {
                    DocumentEditorCli editor = m_Document.Wrap("doc1", true);
                    wrapper = new CollectionWatch(editor);
                    editor.OnSubscribeDocument += d => raised.Add("subscribed");
                    editor.OnChangePage += p => raised.Add("page");
                    editor.OnDestroyTool += t => raised.Add("tool");
                    AnswerThreePages();
                    var pages = editor.PageEditorList;
                }, () => wrapper.Collected && m_Document.EditorSlots == 0 && m_Document.PageSlots == 0);
            }), Is.True, "a wrapper was collected");
            raised.Clear();
            Assert.That(m_Document.EditorAlive, Is.True);
            Assert.That(m_Document.EditorSlots, Is.EqualTo(0));
            Assert.That(m_Document.PageSlots, Is.EqualTo(0));
            AnswerThreePages();
            m_Document.Focus("doc1", "p1");
            Assert.That(raised, Is.Empty);
        }

        [Test]
        public void ADownloadCompletedOnAnotherThreadChangesTheBackgroundOnTheUiThread()
        {
            using (DocumentEditorCli editor = m_Document.Wrap())
            {
                m_Document.Answer("doc1", "", false, "p1:http|//files/b.png:image/png", "p2");
                PageEditorCli page = editor.PageEditorList[0];
                var onUi = new List<bool>();
                var placed = new List<IAnnotationCli>();
                page.BackgroundCanvas.OnAddAnnotation += annotation =>
                {
                    onUi.Add(m_Document.OnUiThread);
                    placed.Add(annotation);
                };
                int completed = 0;
                var worker = new Thread(() => completed = m_Document.CompleteDownloads("/tmp/conference/b.png"));
                worker.Start();
                worker.Join();
                Assert.That(completed, Is.EqualTo(1));
                Assert.That(onUi, Is.EqualTo(new[] { true }));
                var background = (BackgroundAnnotationCli)placed.Single();
                Assert.That(background.Path, Is.EqualTo("/tmp/conference/b.png"));
                Assert.That(background.BackgroundType, Is.EqualTo(WBBackgroundType_tag.WB_BACKGROUND_TYPE_IMG));
                Assert.That(m_Document.LayerIDs("p1", TestDocument.Background).Length, Is.EqualTo(1));
            }
        }
    }
}
