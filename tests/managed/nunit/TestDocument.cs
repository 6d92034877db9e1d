using System;
using System.Linq;
using System.Runtime.InteropServices;
using libqorvwbWrapper.Native;

namespace libqorvwbWrapper.Tests
{
    // A real core document editor from the test-only glue: its live session
    // never connects, and the tests play the editor session's events on a
    // user-interface thread of its own.
    internal sealed class TestDocument : IDisposable
    {
        private const string Library = "qorvwb-cli-test-glue";

        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_document_new(out IntPtr document, out BoxHandle editor);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern void qorvwbclitest_document_release(IntPtr document);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_document_answer(IntPtr document, byte[] json, int size);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_document_focus(IntPtr document, string documentID, string pageID);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_document_add_pages(IntPtr document, string documentID, string pageIDs);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_document_remove_pages(IntPtr document, string documentID, string pageIDs);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_document_complete_downloads(IntPtr document, string path, out int count);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_document_on_ui_thread(IntPtr document);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_document_editor_alive(IntPtr document);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_document_layer_ids(IntPtr document, string pageID, int layer, out IntPtr text, out int size);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_document_slots(IntPtr document, out int editorSlots, out int pageSlots);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_canvas_new(out BoxHandle canvas);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_canvas_add(BoxHandle canvas, BoxHandle annotation);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_canvas_remove(BoxHandle canvas, BoxHandle annotation);
        [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
        private static extern int qorvwbclitest_canvas_slots(BoxHandle canvas, out int slots);

        internal const int Canvas = 0, Background = 4;

        private IntPtr m_Document;
        private BoxHandle m_Editor;

        internal TestDocument()
        {
            GlueStatus.Check(qorvwbclitest_document_new(out m_Document, out m_Editor));
        }

        // The editor wrapper, as the share-event sink makes it; once only.
        // The test may keep a share in the core editor of its own.
        internal DocumentEditorCli Wrap(string documentID = "doc1", bool keepEditor = false)
        {
            BoxHandle editor = m_Editor;
            m_Editor = null;
            if (keepEditor)
            {
                GlueStatus.Check(NativeMethods.qorvwbcli_box_share(editor.DangerousGetHandle(), out m_Editor));
            }
            return new DocumentEditorCli(editor, documentID, null);
        }

        // The answer to "subscribeDocument": pages "id" or "id:content:contentType",
        // 1000 wide and 800 high but the last one, which is 800 by 600.
        internal void Answer(string documentID, string publishedPage, bool isPublished, params string[] pages)
        {
            var summaries = pages.Select((page, i) =>
            {
                string[] parts = (page + "::").Split(':');
                string size = i == pages.Length - 1 ? "{\"w\":800,\"h\":600}" : "{\"w\":1000,\"h\":800}";
                return "{\"id\":\"" + parts[0] + "\",\"content\":\"" + parts[1].Replace("|", ":") + "\",\"contentType\":\"" +
                    parts[2] + "\",\"size\":" + size + "}";
            });
            string json = "{\"event\":\"RESPONSE\",\"sequence\":1,\"code\":200,\"description\":\"OK\",\"data\":{\"document\":{\"id\":\"" +
                documentID + "\",\"title\":\"Doc\",\"pageSummary\":[" + string.Join(",", summaries) + "]},\"isPublished\":\"" +
                (isPublished ? "true" : "false") + "\",\"publishedPage\":\"" + publishedPage + "\"}}";
            byte[] utf8 = Utf8UnicodeConverter.ToUtf8(json);
            GlueStatus.Check(qorvwbclitest_document_answer(m_Document, utf8, utf8.Length));
        }

        internal void Focus(string documentID, string pageID)
        {
            GlueStatus.Check(qorvwbclitest_document_focus(m_Document, documentID, pageID));
        }

        internal void AddPages(string documentID, string pageIDs)
        {
            GlueStatus.Check(qorvwbclitest_document_add_pages(m_Document, documentID, pageIDs));
        }

        internal void RemovePages(string documentID, string pageIDs)
        {
            GlueStatus.Check(qorvwbclitest_document_remove_pages(m_Document, documentID, pageIDs));
        }

        // Runs the core's download completions on the calling thread.
        internal int CompleteDownloads(string path)
        {
            int count;
            GlueStatus.Check(qorvwbclitest_document_complete_downloads(m_Document, path, out count));
            return count;
        }

        internal bool OnUiThread => qorvwbclitest_document_on_ui_thread(m_Document) != 0;

        internal bool EditorAlive => qorvwbclitest_document_editor_alive(m_Document) != 0;

        // What the core's page holds on the layer.
        internal string[] LayerIDs(string pageID, int layer)
        {
            IntPtr text;
            int size;
            GlueStatus.Check(qorvwbclitest_document_layer_ids(m_Document, pageID, layer, out text, out size));
            string joined = Utf8UnicodeConverter.ToUnicode(text, size);
            return joined.Length == 0 ? new string[0] : joined.Split(',');
        }

        internal int EditorSlots
        {
            get
            {
                int editor, pages;
                GlueStatus.Check(qorvwbclitest_document_slots(m_Document, out editor, out pages));
                return editor;
            }
        }

        internal int PageSlots
        {
            get
            {
                int editor, pages;
                GlueStatus.Check(qorvwbclitest_document_slots(m_Document, out editor, out pages));
                return pages;
            }
        }

        public void Dispose()
        {
            m_Editor?.Dispose();
            qorvwbclitest_document_release(m_Document);
            m_Document = IntPtr.Zero;
        }

        internal static BoxHandle NewCanvas()
        {
            BoxHandle canvas;
            GlueStatus.Check(qorvwbclitest_canvas_new(out canvas));
            return canvas;
        }

        internal static void CanvasAdd(BoxHandle canvas, BoxHandle annotation)
        {
            GlueStatus.Check(qorvwbclitest_canvas_add(canvas, annotation));
        }

        internal static void CanvasRemove(BoxHandle canvas, BoxHandle annotation)
        {
            GlueStatus.Check(qorvwbclitest_canvas_remove(canvas, annotation));
        }

        internal static int CanvasSlots(BoxHandle canvas)
        {
            int slots;
            GlueStatus.Check(qorvwbclitest_canvas_slots(canvas, out slots));
            return slots;
        }
    }
}
