using System;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // One entry of the conference's document list. Properties read the core
    // item at the moment of the access.
    public class HotDocumentItemCli : IDisposable, IReleasable
    {
        private readonly ref_shared_ptr<IHotDocumentItem> m_DocumentItem;
        private ref_shared_ptr<IHotThumbnail> m_HotThumbnail;
        private readonly ConnectionHandle m_StateConnection;
        private bool m_Disposed;

        public delegate void OnDocumentStateChangedDelegate(WBHotDocumentState_tag state);
        public delegate void OnGetThumbnailSuccessDelegate(PageEditorCli pageEditor);
        public delegate void OnGetThumbnailFailedDelegate();

        public event OnDocumentStateChangedDelegate OnDocumentStateChanged;
        public event OnGetThumbnailSuccessDelegate OnGetThumbnailSuccess;
        public event OnGetThumbnailFailedDelegate OnGetThumbnailFailed;

        internal HotDocumentItemCli(BoxHandle documentItem)
        {
            m_DocumentItem = new ref_shared_ptr<IHotDocumentItem>(documentItem);
            m_HotThumbnail = new ref_shared_ptr<IHotThumbnail>();
            try
            {
                IntPtr callback = ClientCallbackBridge.MakeCallbackCliWrapper(new DocumentStateChangeEventCallbackCli(this));
                GlueStatus.Check(NativeMethods.qorvwbcli_hot_item_connect_state(Item, callback, out m_StateConnection));
            }
            catch
            {
                m_HotThumbnail.Dispose();
                m_DocumentItem.Dispose();
                throw;
            }
        }

        public string DocumentID => DocumentItemGlue.Text(Item, NativeMethods.ItemDocumentID);

        public string Title => DocumentItemGlue.Text(Item, NativeMethods.ItemTitle);

        public WBHotDocumentState_tag State
        {
            get
            {
                int state;
                GlueStatus.Check(NativeMethods.qorvwbcli_hot_item_state(Item, out state));
                return (WBHotDocumentState_tag)state;
            }
        }

        // Each call that answers true raises one result for its own thumbnail.
        public bool GetThumbnail()
        {
            if (!m_DocumentItem.IsHolding)
            {
                return false;
            }
            BoxHandle thumbnail;
            IntPtr callback = ClientCallbackBridge.MakeCallbackCliWrapper(
                new ThumbnailEventCallbackCli<HotDocumentItemCli>(this, (o, e, s) => o.NotifyThumbnail(e, s)));
            GlueStatus.Check(NativeMethods.qorvwbcli_hot_item_thumbnail(Item, callback, out thumbnail));
            return DocumentItemGlue.Keep(m_HotThumbnail, thumbnail, m_Disposed);
        }

        public void Dispose()
        {
            m_Disposed = true;
            m_StateConnection.Dispose();
            m_HotThumbnail.Dispose();
            m_DocumentItem.Dispose();
        }

        private BoxHandle Item => m_DocumentItem.op_MemberSelection();

        bool IReleasable.IsReleased => m_Disposed;

        private void NotifyThumbnail(BoxHandle pageEditor, bool success)
        {
            DocumentItemGlue.RaiseThumbnail(pageEditor, success, e => FrontEnd.Raise(this, OnGetThumbnailSuccess, handler => handler(e)),
                () => FrontEnd.Raise(this, OnGetThumbnailFailed, handler => handler()));
        }

        private void NotifyDocumentStateChanged(WBHotDocumentState_tag state)
        {
            FrontEnd.Raise(this, OnDocumentStateChanged, handler => handler(state));
        }

        private sealed class DocumentStateChangeEventCallbackCli : WeakCallbackCli<HotDocumentItemCli, WBHotDocumentState_tag>
        {
            internal DocumentStateChangeEventCallbackCli(HotDocumentItemCli owner)
                : base(owner, (o, s) => o.NotifyDocumentStateChanged(s)) { }
        }
    }
}
