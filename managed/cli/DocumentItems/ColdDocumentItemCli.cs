using System;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // One of the participant's personal documents. An item wrapper made
    // without an item answers empty texts, false and 0; a disposed one throws.
    public class ColdDocumentItemCli : IDisposable, IReleasable
    {
        private const int DocumentType = 0;

        private readonly ref_shared_ptr<IColdDocumentItem> m_ColdDocumentItem;
        private ref_shared_ptr<IColdThumbnail> m_ColdThumbnail;
        private bool m_Disposed;

        public delegate void OnGetThumbnailSuccessDelegate(PageEditorCli pageEditor);
        public delegate void OnGetThumbnailFailedDelegate();

        public event OnGetThumbnailSuccessDelegate OnGetThumbnailSuccess;
        public event OnGetThumbnailFailedDelegate OnGetThumbnailFailed;

        public ColdDocumentItemCli()
        {
            m_ColdDocumentItem = new ref_shared_ptr<IColdDocumentItem>();
            m_ColdThumbnail = new ref_shared_ptr<IColdThumbnail>();
        }

        internal ColdDocumentItemCli(BoxHandle coldDocumentItem)
        {
            m_ColdDocumentItem = new ref_shared_ptr<IColdDocumentItem>(coldDocumentItem);
            m_ColdThumbnail = new ref_shared_ptr<IColdThumbnail>();
        }

        public string DocumentID => Text(NativeMethods.ItemDocumentID);

        public string Title => Text(NativeMethods.ItemTitle);

        public string Owner => Text(NativeMethods.ItemOwner);

        public bool IsOwner => Flags().IsOwner;

        public bool IsPublic => Flags().IsPublic;

        public ulong Timestamp => Flags().Timestamp;

        public bool GetThumbnail()
        {
            if (!m_ColdDocumentItem.IsHolding || Flags().Type != DocumentType)
            {
                return false;
            }
            BoxHandle thumbnail;
            IntPtr callback = ClientCallbackBridge.MakeCallbackCliWrapper(
                new ThumbnailEventCallbackCli<ColdDocumentItemCli>(this, (o, e, s) => o.NotifyThumbnail(e, s)));
            GlueStatus.Check(NativeMethods.qorvwbcli_cold_item_thumbnail(m_ColdDocumentItem.op_MemberSelection(), callback,
                out thumbnail));
            return DocumentItemGlue.Keep(m_ColdThumbnail, thumbnail, m_Disposed);
        }

        public void Visit() { }

        public void Dispose()
        {
            m_Disposed = true;
            m_ColdThumbnail.Dispose();
            m_ColdDocumentItem.Dispose();
        }

        private string Text(int which)
        {
            if (!m_ColdDocumentItem.IsHolding)
            {
                return string.Empty;
            }
            return DocumentItemGlue.Text(m_ColdDocumentItem.op_MemberSelection(), which);
        }

        private ColdFlags Flags()
        {
            var flags = new ColdFlags();
            if (!m_ColdDocumentItem.IsHolding)
            {
                flags.Type = -1;
                return flags;
            }
            int isOwner, isPublic, type;
            uint timestamp;
            GlueStatus.Check(NativeMethods.qorvwbcli_cold_item_flags(m_ColdDocumentItem.op_MemberSelection(), out isOwner,
                out isPublic, out timestamp, out type));
            flags.IsOwner = isOwner != 0;
            flags.IsPublic = isPublic != 0;
            flags.Timestamp = timestamp;
            flags.Type = type;
            return flags;
        }

        bool IReleasable.IsReleased => m_Disposed;

        private void NotifyThumbnail(BoxHandle pageEditor, bool success)
        {
            DocumentItemGlue.RaiseThumbnail(pageEditor, success, e => FrontEnd.Raise(this, OnGetThumbnailSuccess, handler => handler(e)),
                () => FrontEnd.Raise(this, OnGetThumbnailFailed, handler => handler()));
        }

        private struct ColdFlags
        {
            internal bool IsOwner;
            internal bool IsPublic;
            internal ulong Timestamp;
            internal int Type;
        }
    }
}
