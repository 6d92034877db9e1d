using System;
using System.Collections.Concurrent;
using System.Collections.Generic;
using System.Windows;
using System.Windows.Media;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // One shared document being viewed and edited: pointer input, tools,
    // paging, zoom, and one wrapper per page kept in step with the core.
    public class DocumentEditorCli : IDisposable, IReleasable
    {
        private readonly ref_shared_ptr<IDocumentEditor> m_DocumentEditor;
        // Kept with the editor as the front end gave it; the core downloads
        // through the downloader that it was created with.
#pragma warning disable 0414
        private readonly IDownloaderCli m_Downloader;
#pragma warning restore 0414
        private readonly string m_DocumentID;
        private readonly object m_PageEditorsLock = new object();
        private List<PageEditorCli> m_PageEditorList;
        private ConcurrentDictionary<string, PageEditorCli> m_PageEditorMap;
        private readonly List<ConnectionHandle> m_Connections = new List<ConnectionHandle>();
        private volatile bool m_Disposed;

        public delegate void OnChangePageDelegate(PageEditorCli pageEditor);
        public delegate void OnDestroyToolDelegate(WhiteboardToolType_tag tool);
        public delegate void OnSubscribeDocumentDelegate(SubscribeDocumentCli data);
        public delegate void OnPageAddedDelegate(PageEditorCli pageEditor);
        public delegate void OnPageRemovedDelegate(IList<PageEditorCli> pageEditors);

        public event OnChangePageDelegate OnChangePage;
        public event OnDestroyToolDelegate OnDestroyTool;
        public event OnSubscribeDocumentDelegate OnSubscribeDocument;
        public event OnPageAddedDelegate OnPageAdded;
        public event OnPageRemovedDelegate OnPageRemoved;

        internal DocumentEditorCli(BoxHandle documentEditor, string documentID, IDownloaderCli downaloder)
        {
            m_DocumentEditor = Wrappers.Box<IDocumentEditor>(documentEditor);
            m_Downloader = downaloder;
            m_DocumentID = documentID;
            try
            {
                Connect(NativeMethods.qorvwbcli_document_editor_connect_change_page, new ChangePageEventCallbackCli(this));
                Connect(NativeMethods.qorvwbcli_document_editor_set_destroy_tool_callback, new DestroyToolEventCallbackCli(this));
                Connect(NativeMethods.qorvwbcli_document_editor_set_completed_initialization_handler,
                    new CompletedInitializationProcessHandlerCli(this));
                Connect(NativeMethods.qorvwbcli_document_editor_connect_subscribe_document, new SubscribeDocumentEventCallbackCli(this));
                Connect(NativeMethods.qorvwbcli_document_editor_connect_page_added, new PageAddEventCallbackCli(this));
                Connect(NativeMethods.qorvwbcli_document_editor_connect_page_removed, new PageRemoveEventCallbackCli(this));
                GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_initialize(Editor));
            }
            catch
            {
                Dispose();
                throw;
            }
        }

        public void ScrollWheel(Point pt)
        {
            Pointer(NativeMethods.PointerScrollWheel, pt, WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
        }

        public void MouseDown(Point pt, WhiteboardMouseModifierFlag_tag modifiers)
        {
            Pointer(NativeMethods.PointerDown, pt, modifiers);
        }

        public void MouseDraggedDelta(Point pt, WhiteboardMouseModifierFlag_tag modifiers)
        {
            Pointer(NativeMethods.PointerDraggedDelta, pt, modifiers);
        }

        public void MouseUp(Point pt, WhiteboardMouseModifierFlag_tag modifiers)
        {
            Pointer(NativeMethods.PointerUp, pt, modifiers);
        }

        public void MouseEnter(Point pt)
        {
            Pointer(NativeMethods.PointerEnter, pt, WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
        }

        public void MouseExit(Point pt)
        {
            Pointer(NativeMethods.PointerExit, pt, WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
        }

        public void MouseMove(Point pt)
        {
            Pointer(NativeMethods.PointerMove, pt, WhiteboardMouseModifierFlag_tag.WB_MOUSE_MODIFIER_FLAG_NONE);
        }

        public void ChangeScale(double scale)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_change_scale(Editor, (float)scale));
        }

        public void ChangePage(string id)
        {
            byte[] utf8 = Utf8UnicodeConverter.ToUtf8(id);
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_change_page(Editor, utf8, utf8.Length));
        }

        public void SetTool(WhiteboardToolType_tag tool)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_set_tool(Editor, (int)tool));
        }

        public void SetShapeTool(WhiteboardShapeToolType_tag shapeType)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_set_shape_tool(Editor, (int)shapeType));
        }

        public void SetColor(Color color)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_set_color(Editor, ColorConverterCli.ToRgba(color)));
        }

        public void SetWeight(double weight)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_set_weight(Editor, (float)weight));
        }

        public void SetFontSize(double fontSize)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_set_font_size(Editor, (float)fontSize));
        }

        public void NextPage()
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_next_page(Editor));
        }

        public void PrevPage()
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_prev_page(Editor));
        }

        public void Subscribe()
        {
            byte[] utf8 = Utf8UnicodeConverter.ToUtf8(m_DocumentID);
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_subscribe(Editor, utf8, utf8.Length));
        }

        public void AddPage()
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_add_page(Editor));
        }

        // The IDs in enumeration order; a null ID is the empty one.
        public void RemovePages(IEnumerable<string> pageIDs)
        {
            if (pageIDs == null)
            {
                throw new ArgumentNullException(nameof(pageIDs));
            }
            var texts = new List<byte>();
            var sizes = new List<int>();
            foreach (string id in pageIDs)
            {
                byte[] utf8 = Utf8UnicodeConverter.ToUtf8(id);
                texts.AddRange(utf8);
                sizes.Add(utf8.Length);
            }
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_remove_pages(Editor, texts.ToArray(), sizes.ToArray(), sizes.Count));
        }

        public string DocumentID => m_DocumentID;

        public double PageScale => NativeValue.Read<float>(NativeMethods.qorvwbcli_document_editor_page_scale, Editor);

        public uint CurrentPageNumber => NativeValue.Read<uint>(NativeMethods.qorvwbcli_document_editor_current_page_number, Editor);

        public uint MaxPageNumber => NativeValue.Read<uint>(NativeMethods.qorvwbcli_document_editor_max_page_number, Editor);

        // A new list of the page wrappers, in the order the pages were reported.
        public List<PageEditorCli> PageEditorList
        {
            get
            {
                PreparePageEditorsIfNotYet();
                using (new Locker(m_PageEditorsLock))
                {
                    return new List<PageEditorCli>(m_PageEditorList);
                }
            }
        }

        // Releases the core editor and disconnects every callback; the page
        // wrappers stay.
        public void Dispose()
        {
            using (new Locker(m_PageEditorsLock))
            {
                m_Disposed = true;
            }
            foreach (ConnectionHandle connection in m_Connections)
            {
                connection.Dispose();
            }
            m_DocumentEditor.Dispose();
        }

        private BoxHandle Editor => Wrappers.Held(m_DocumentEditor, m_Disposed, this);

        private void Connect(ConnectFunction connect, object callback)
        {
            m_Connections.Add(DocumentCallbackBridge.Connect(connect, Editor, callback));
        }

        private void Pointer(int input, Point pt, WhiteboardMouseModifierFlag_tag modifiers)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_document_editor_pointer(Editor, input, ValueConverter.ToFloatPoint(pt), (uint)modifiers));
        }

        private void PreparePageEditorsIfNotYet()
        {
            using (new Locker(m_PageEditorsLock))
            {
                if (m_PageEditorList != null)
                {
                    return;
                }
                var list = new List<PageEditorCli>();
                var map = new ConcurrentDictionary<string, PageEditorCli>(StringComparer.Ordinal);
                foreach (PageEditorCli page in BoxList.Read(NativeMethods.qorvwbcli_document_editor_page_editors, Editor, entry => new PageEditorCli(entry)))
                {
                    list.Add(page);
                    map.TryAdd(page.ID, page);
                }
                m_PageEditorList = list;
                m_PageEditorMap = map;
            }
        }

        // Once disposed the editor raises nothing more.
        private bool Ended
        {
            get
            {
                using (new Locker(m_PageEditorsLock))
                {
                    return m_Disposed;
                }
            }
        }

        bool IReleasable.IsReleased => Ended;

        private void NotifyChangePageEvent(BoxHandle pageEditor)
        {
            using (pageEditor)
            {
                NotifyChangePage(pageEditor);
            }
        }

        // A refused subscription completes without a page: nothing is raised.
        private void NotifyChangePage(BoxHandle pageEditor)
        {
            if (Ended || !Wrappers.IsSet(pageEditor))
            {
                return;
            }
            PreparePageEditorsIfNotYet();
            PageEditorCli found;
            if (m_PageEditorMap.TryGetValue(NativeText.Read(NativeMethods.qorvwbcli_page_editor_id, pageEditor), out found))
            {
                FrontEnd.Raise(this, OnChangePage, handler => handler(found));
            }
        }

        private void NotifyDestroyToolEvent(int tool)
        {
            if (!Ended)
            {
                FrontEnd.Raise(this, OnDestroyTool, handler => handler((WhiteboardToolType_tag)tool));
            }
        }

        private void HandleCompletedInitializationProcess(BoxHandle pageEditor, uint pageCount)
        {
            NotifyChangePageEvent(pageEditor);
        }

        private void NotifySubscribeDocumentEvent(LentSubscribedDocument data)
        {
            if (!Ended)
            {
                var subscribed = new SubscribeDocumentCli(data);
                FrontEnd.Raise(this, OnSubscribeDocument, handler => handler(subscribed));
            }
        }

        private void NotifyPageAddEvent(BoxHandle pageEditor)
        {
            if (Ended)
            {
                pageEditor.Dispose();
                return;
            }
            PageEditorCli added = AddPageEditor(pageEditor);
            FrontEnd.Raise(this, OnPageAdded, handler => handler(added));
        }

        private PageEditorCli AddPageEditor(BoxHandle pageEditor)
        {
            var made = new PageEditorCli(pageEditor);
            string id = made.ID;
            using (new Locker(m_PageEditorsLock))
            {
                if (m_PageEditorList == null)
                {
                    m_PageEditorList = new List<PageEditorCli>();
                    m_PageEditorMap = new ConcurrentDictionary<string, PageEditorCli>(StringComparer.Ordinal);
                }
                PageEditorCli known;
                if (m_PageEditorMap.TryGetValue(id, out known))
                {
                    made.Dispose();
                    m_PageEditorList.Add(known);
                    return known;
                }
                m_PageEditorList.Add(made);
                m_PageEditorMap[id] = made;
                return made;
            }
        }

        private void NotifyPageRemoveEvent(string documentID, IList<string> pageIDs)
        {
            if (Ended)
            {
                return;
            }
            var removed = new List<PageEditorCli>();
            foreach (string id in pageIDs)
            {
                PageEditorCli page = RemovePageEditor(id);
                if (page != null)
                {
                    removed.Add(page);
                }
            }
            FrontEnd.Raise(this, OnPageRemoved, handler => handler(removed));
        }

        private PageEditorCli RemovePageEditor(string id)
        {
            using (new Locker(m_PageEditorsLock))
            {
                PageEditorCli page;
                if (m_PageEditorList == null || !m_PageEditorMap.TryRemove(id, out page))
                {
                    return null;
                }
                m_PageEditorList.Remove(page);
                return page;
            }
        }

        private sealed class ChangePageEventCallbackCli : WeakCallbackCli<DocumentEditorCli, BoxHandle>
        {
            internal ChangePageEventCallbackCli(DocumentEditorCli owner) : base(owner, (o, p) => o.NotifyChangePageEvent(p)) { }
        }

        private sealed class DestroyToolEventCallbackCli : WeakCallbackCli<DocumentEditorCli, int>
        {
            internal DestroyToolEventCallbackCli(DocumentEditorCli owner) : base(owner, (o, t) => o.NotifyDestroyToolEvent(t)) { }
        }

        private sealed class CompletedInitializationProcessHandlerCli : WeakCallbackCli<DocumentEditorCli, BoxHandle, uint>
        {
            internal CompletedInitializationProcessHandlerCli(DocumentEditorCli owner)
                : base(owner, (o, p, c) => o.HandleCompletedInitializationProcess(p, c)) { }
        }

        private sealed class SubscribeDocumentEventCallbackCli : WeakCallbackCli<DocumentEditorCli, LentSubscribedDocument>
        {
            internal SubscribeDocumentEventCallbackCli(DocumentEditorCli owner) : base(owner, (o, d) => o.NotifySubscribeDocumentEvent(d)) { }
        }

        private sealed class PageAddEventCallbackCli : WeakCallbackCli<DocumentEditorCli, BoxHandle>
        {
            internal PageAddEventCallbackCli(DocumentEditorCli owner) : base(owner, (o, p) => o.NotifyPageAddEvent(p)) { }
        }

        private sealed class PageRemoveEventCallbackCli : WeakCallbackCli<DocumentEditorCli, string, IList<string>>
        {
            internal PageRemoveEventCallbackCli(DocumentEditorCli owner) : base(owner, (o, d, p) => o.NotifyPageRemoveEvent(d, p)) { }
        }
    }
}
