using System;
using libqorvwbWrapper.Native;
using ostratools;

namespace libqorvwbWrapper
{
    // A personal document's thumbnail for a front end that holds one itself;
    // its events are never raised (the item wrapper reports the result).
    public class ColdThumbnailDataCli : IDisposable
    {
        private readonly ref_shared_ptr<IColdThumbnail> m_ColdThumbnail;

        public delegate void OnThumbnailGetSuccessDelegate(PageEditorCli pageEditor);
        public delegate void OnThumbnailGetFailedDelegate();

#pragma warning disable 67
        public event OnThumbnailGetSuccessDelegate OnThumbnailGetSuccess;
        public event OnThumbnailGetFailedDelegate OnThumbnailGetFailed;
#pragma warning restore 67

        internal ColdThumbnailDataCli(BoxHandle coldThumbnail)
        {
            m_ColdThumbnail = new ref_shared_ptr<IColdThumbnail>(coldThumbnail);
        }

        public void GetThumbnail()
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_cold_thumbnail_get(m_ColdThumbnail.op_MemberSelection()));
        }

        public void Dispose()
        {
            m_ColdThumbnail.Dispose();
        }
    }
}
