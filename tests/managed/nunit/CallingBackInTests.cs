using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Windows;
using NUnit.Framework;
using libqorvwbWrapper.Native;

namespace libqorvwbWrapper.Tests
{
    // Every entry of the managed interface that runs the front end's code
    // before it returns, each event that it raises, and what a front end may
    // do from inside that event: throw, release the wrapper that raises it,
    // release that wrapper's owner, replace its handler, or change the
    // editor's state. Whatever it does, the call returns normally, what the
    // others listen to still reaches them, a release takes effect as the call
    // returns, a released wrapper raises nothing more and a replacement hears
    // the next call. The client's entries are in CallingBackInClientTests.
    [TestFixture]
    public class CallingBackInTests
    {
        public enum Reaction
        {
            Throws,
            ReleasesItself,
            ReleasesOwner,
            Replaces,
            ChangesState,
        }

        // One document editor of three pages, the second current, with the
        // freehand tool; and standalone annotations of each kind that raises.
        public sealed class Scene : IDisposable
        {
            internal readonly TestDocument Document = new TestDocument();
            internal readonly DocumentEditorCli Editor;
            private readonly List<IDisposable> m_Made = new List<IDisposable>();

            internal Scene()
            {
                Editor = Document.Wrap();
            }

            internal void Answer()
            {
                Document.Answer("doc1", "p2", true, "p1", "p2", "p3");
            }

            internal void Open()
            {
                Answer();
                Editor.SetTool(WhiteboardToolType_tag.WB_TOOL_TYPE_FREE_HAND_DRAW);
            }

            internal PageEditorCli Page => Editor.PageEditorList[1];

            internal T Annotation<T>(int type) where T : IAnnotationCli
            {
                BoxHandle box = TestGlue.Make(type);
                m_Made.Add(box);
                var made = (T)TestGlue.Wrap(box);
                m_Made.Add(made);
                return made;
            }

            internal void Stroke(int n)
            {
                Editor.MouseDown(new Point(10 + n, 10), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
                Editor.MouseDraggedDelta(new Point(5, 5), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
                Editor.MouseUp(new Point(15 + n, 15), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
            }

            public void Dispose()
            {
                foreach (IDisposable made in Enumerable.Reverse(m_Made))
                {
                    made.Dispose();
                }
                Editor.Dispose();
                Document.Dispose();
            }
        }

        // An entry and the event it raises. Listen connects a handler and
        // answers its disconnection; Trigger makes the entry's n-th call.
        public sealed class Entry
        {
            internal string Name;
            internal Action<Scene> Arrange = scene => scene.Open();
            internal Func<Scene, IDisposable> Raiser;
            // Null where the raiser is owned by nobody but the front end.
            internal Func<Scene, IDisposable> Owner = scene => scene.Editor;
            internal Func<Scene, Action, Action> Listen;
            internal Action<Scene, int> Trigger;
            // Whether the core editor goes with the owner.
            internal bool OwnerIsTheEditor = true;

            public override string ToString() => Name;
        }

        private static Entry Of<TRaiser>(string name, Func<Scene, TRaiser> raiser, Func<TRaiser, Action, Action> listen)
            where TRaiser : class, IDisposable
        {
            TRaiser held = null;
            return new Entry
            {
                Name = name,
                Raiser = scene => held ?? (held = raiser(scene)),
                Listen = (scene, body) => listen(held ?? (held = raiser(scene)), body),
            };
        }

        internal static IEnumerable<Entry> Inventory()
        {
            yield return With(Of("DocumentEditorCli.SetTool raises OnDestroyTool", s => s.Editor, (e, body) =>
            {
                DocumentEditorCli.OnDestroyToolDelegate h = tool => body();
                e.OnDestroyTool += h;
                return () => e.OnDestroyTool -= h;
            }), (s, n) =>
            {
                // A tool is destroyed with a drawing under way.
                s.Editor.SetTool(WhiteboardToolType_tag.WB_TOOL_TYPE_FREE_HAND_DRAW);
                s.Editor.MouseDown(new Point(10 + n, 10), WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
                s.Editor.SetTool(WhiteboardToolType_tag.WB_TOOL_TYPE_HAND);
            });
            yield return With(Of("The subscription's answer raises OnSubscribeDocument", s => s.Editor, (e, body) =>
            {
                DocumentEditorCli.OnSubscribeDocumentDelegate h = data => body();
                e.OnSubscribeDocument += h;
                return () => e.OnSubscribeDocument -= h;
            }), (s, n) => s.Answer(), scene => { });
            yield return With(Of("The subscription's answer raises OnChangePage through the completed initialization", s => s.Editor, (e, body) =>
            {
                DocumentEditorCli.OnChangePageDelegate h = page => body();
                e.OnChangePage += h;
                return () => e.OnChangePage -= h;
            }), (s, n) => s.Answer(), scene => { });
            yield return With(Of("A focused page raises OnChangePage", s => s.Editor, (e, body) =>
            {
                DocumentEditorCli.OnChangePageDelegate h = page => body();
                e.OnChangePage += h;
                return () => e.OnChangePage -= h;
            }), (s, n) => s.Document.Focus("doc1", n % 2 == 0 ? "p3" : "p1"));
            yield return With(Of("Added pages raise OnPageAdded", s => s.Editor, (e, body) =>
            {
                DocumentEditorCli.OnPageAddedDelegate h = page => body();
                e.OnPageAdded += h;
                return () => e.OnPageAdded -= h;
            }), (s, n) => s.Document.AddPages("doc1", "n" + n));
            yield return With(Of("Removed pages raise OnPageRemoved", s => s.Editor, (e, body) =>
            {
                DocumentEditorCli.OnPageRemovedDelegate h = pages => body();
                e.OnPageRemoved += h;
                return () => e.OnPageRemoved -= h;
            }), (s, n) => s.Document.RemovePages("doc1", n == 0 ? "p1" : "p3"));
            yield return With(Of("DocumentEditorCli.ChangeScale raises the page's OnChangeScale", s => s.Page, (p, body) =>
            {
                PageEditorCli.OnChangeScaleDelegate h = scale => body();
                p.OnChangeScale += h;
                return () => p.OnChangeScale -= h;
            }), (s, n) => s.Editor.ChangeScale(1.5 + n));
            yield return With(Of("DocumentEditorCli.ScrollWheel raises the page's OnChangeTransform", s => s.Page, (p, body) =>
            {
                PageEditorCli.OnChangeTransformDelegate h = point => body();
                p.OnChangeTransform += h;
                return () => p.OnChangeTransform -= h;
            }), (s, n) => s.Editor.ScrollWheel(new Point(0, n % 2 == 0 ? 10 : -10)), s =>
            {
                // A page that fits its view does not scroll.
                s.Open();
                s.Editor.ChangeScale(4);
            });
            yield return With(Of("DocumentEditorCli mouse input raises the canvas's OnAddAnnotation", s => s.Page.Canvas, (c, body) =>
            {
                ViewerCanvasCli.OnAddAnnotationDelegate h = a => body();
                c.OnAddAnnotation += h;
                return () => c.OnAddAnnotation -= h;
            }), (s, n) => s.Stroke(n));
            yield return With(Of("DocumentEditorCli mouse input raises the temporary canvas's OnRemoveAnnotation", s => s.Page.TempCanvas,
                (c, body) =>
                {
                    ViewerCanvasCli.OnRemoveAnnotationDelegate h = a => body();
                    c.OnRemoveAnnotation += h;
                    return () => c.OnRemoveAnnotation -= h;
                }), (s, n) => s.Stroke(n));
            yield return Standalone(With(Of("FreehandAnnotationCli.Push raises OnAddPoint", s => s.Annotation<FreehandAnnotationCli>(2),
                (a, body) =>
                {
                    FreehandAnnotationCli.OnAddPointDelegate h = point => body();
                    a.OnAddPoint += h;
                    return () => a.OnAddPoint -= h;
                }), null));
            yield return Standalone(With(Of("A pointer that the core moves raises OnMove", s => s.Annotation<PointerAnnotationCli>(3),
                (a, body) =>
                {
                    PointerAnnotationCli.OnMoveDelegate h = point => body();
                    a.OnMove += h;
                    return () => a.OnMove -= h;
                }), null), (raiser, n) => TestGlue.NotifyMove(raiser.EditAnnotation, n, n));
            yield return Standalone(With(Of("An editable text that the core moves raises OnMove", s => s.Annotation<EditableTextAnnotationCli>(7),
                (a, body) =>
                {
                    EditableTextAnnotationCli.OnMoveDelegate h = point => body();
                    a.OnMove += h;
                    return () => a.OnMove -= h;
                }), null), (raiser, n) => TestGlue.NotifyMove(raiser.EditAnnotation, n, n));
            yield return Standalone(With(Of("A shape that the core resizes raises OnResized", s => s.Annotation<ShapeAnnotationCli>(5),
                (a, body) =>
                {
                    ShapeAnnotationCli.OnResizedDelegate h = size => body();
                    a.OnResized += h;
                    return () => a.OnResized -= h;
                }), null), (raiser, n) => TestGlue.NotifyResized(raiser.EditAnnotation, 10 + n, 10 + n));
        }

        private static Entry With(Entry entry, Action<Scene, int> trigger, Action<Scene> arrange = null)
        {
            entry.Trigger = trigger;
            entry.Arrange = arrange ?? entry.Arrange;
            return entry;
        }

        // An annotation that only the front end holds; its entry is its Push
        // unless another is given.
        private static Entry Standalone(Entry entry, Action<IAnnotationCli, int> trigger = null)
        {
            Func<Scene, IDisposable> raiser = entry.Raiser;
            trigger = trigger ?? ((annotation, n) => annotation.Push(new Point(n, n)));
            entry.Arrange = scene => { };
            entry.Owner = null;
            entry.OwnerIsTheEditor = false;
            entry.Trigger = (scene, n) => trigger((IAnnotationCli)raiser(scene), n);
            return entry;
        }

        private static IEnumerable<TestCaseData> Cases()
        {
            // Fresh entries for each reaction: an entry keeps the raiser of its scene.
            foreach (Reaction reaction in Enum.GetValues(typeof(Reaction)))
            {
                foreach (Entry entry in Inventory())
                {
                    yield return new TestCaseData(entry, reaction).SetName(entry.Name + ": a handler that " + reaction);
                }
            }
        }

        [TestCaseSource(nameof(Cases))]
        public void AHandlerThatCallsBackIn(Entry entry, Reaction reaction)
        {
            using (var scene = new Scene())
            {
                entry.Arrange(scene);
                IDisposable raiser = entry.Raiser(scene);
                IDisposable owner = entry.Owner?.Invoke(scene) ?? raiser;
                var heard = new List<string>();
                var editorInside = new List<bool>();
                Action first = null;
                Action disconnectFirst = null;
                first = () =>
                {
                    heard.Add("first");
                    if (reaction != Reaction.Throws && heard.Count(h => h == "first") > 1)
                    {
                        return;
                    }
                    React(reaction, scene, entry, raiser, owner, heard, ref disconnectFirst, editorInside);
                };
                disconnectFirst = entry.Listen(scene, first);
                entry.Listen(scene, () => heard.Add("second"));

                string reported = WithErrorsCaptured(() => Assert.DoesNotThrow(() => entry.Trigger(scene, 0), "the call returns normally"));

                switch (reaction)
                {
                case Reaction.Throws:
                    Assert.That(Raises(heard, "first", "second"), Is.GreaterThan(0), "the other handlers still hear: " + string.Join(",", heard));
                    StringAssert.Contains("front end fault", reported, "reported on the wrapper's log path");
                    int raised = heard.Count;
                    entry.Trigger(scene, 1);
                    Assert.That(Raises(heard.Skip(raised).ToList(), "first", "second"), Is.GreaterThan(0), "and the next call still raises");
                    break;
                case Reaction.ReleasesItself:
                case Reaction.ReleasesOwner:
                    bool raiserReleased = reaction == Reaction.ReleasesItself || owner == raiser;
                    if (raiserReleased)
                    {
                        Assert.That(heard, Is.EqualTo(new[] { "first" }), "a released wrapper calls nothing more");
                    }
                    else
                    {
                        Assert.That(heard.Take(2), Is.EqualTo(new[] { "first", "second" }), "a wrapper that is not released still raises");
                    }
                    if (ReleasesTheEditor(entry, reaction, raiser, scene))
                    {
                        Assert.That(editorInside, Is.EqualTo(new[] { true }), "the editor lives until the call returns");
                        Assert.That(scene.Document.EditorAlive, Is.False, "and goes as it returns");
                    }
                    break;
                case Reaction.Replaces:
                    Assert.That(heard.Take(2), Is.EqualTo(new[] { "first", "second" }), "a replacement made inside waits for the next raise");
                    entry.Trigger(scene, 1);
                    List<string> after = heard.Skip(2).ToList();
                    Assert.That(Raises(after, "second", "third"), Is.GreaterThan(0), "the replacement hears the next call, the replaced one not: " +
                        string.Join(",", heard));
                    break;
                case Reaction.ChangesState:
                    Assert.That(heard.Take(2), Is.EqualTo(new[] { "first", "second" }));
                    Assert.That(scene.Editor.PageScale, Is.GreaterThan(0), "the editor still answers");
                    break;
                }
            }
        }

        // How many raises the handlers heard, each one after the other in
        // their order; -1 when they heard anything else.
        private static int Raises(List<string> heard, string one, string other)
        {
            if (heard.Count % 2 != 0)
            {
                return -1;
            }
            for (int i = 0; i < heard.Count; i += 2)
            {
                if (heard[i] != one || heard[i + 1] != other)
                {
                    return -1;
                }
            }
            return heard.Count / 2;
        }

        private static bool ReleasesTheEditor(Entry entry, Reaction reaction, IDisposable raiser, Scene scene)
        {
            return reaction == Reaction.ReleasesOwner ? entry.OwnerIsTheEditor : raiser == scene.Editor;
        }

        private static void React(Reaction reaction, Scene scene, Entry entry, IDisposable raiser, IDisposable owner,
            List<string> heard, ref Action disconnectFirst, List<bool> editorInside)
        {
            switch (reaction)
            {
            case Reaction.Throws:
                throw new InvalidOperationException("front end fault");
            case Reaction.ReleasesItself:
                raiser.Dispose();
                editorInside.Add(scene.Document.EditorAlive);
                break;
            case Reaction.ReleasesOwner:
                owner.Dispose();
                editorInside.Add(scene.Document.EditorAlive);
                break;
            case Reaction.Replaces:
                disconnectFirst();
                disconnectFirst = () => { };
                entry.Listen(scene, () => heard.Add("third"));
                break;
            case Reaction.ChangesState:
                scene.Editor.SetTool(WhiteboardToolType_tag.WB_TOOL_TYPE_NONE);
                break;
            }
        }

        internal static string WithErrorsCaptured(Action call)
        {
            TextWriter error = Console.Error;
            var captured = new StringWriter();
            Console.SetError(captured);
            try
            {
                call();
            }
            finally
            {
                Console.SetError(error);
            }
            return captured.ToString();
        }
    }
}
