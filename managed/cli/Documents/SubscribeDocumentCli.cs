using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using libqorvwbWrapper.Native;

namespace libqorvwbWrapper
{
    // What the core reported when the document was subscribed, copied.
    public class SubscribeDocumentCli : IDisposable
    {
        private readonly List<PageSummaryCli> m_PageSummaryList;

        internal SubscribeDocumentCli(LentSubscribedDocument data)
        {
            IsPublished = data.IsPublished != 0;
            PublishedPage = data.PublishedPage.Read();
            m_PageSummaryList = new List<PageSummaryCli>(data.Count);
            int stride = Marshal.SizeOf(typeof(LentPageSummary));
            for (int i = 0; i < data.Count; ++i)
            {
                var summary = (LentPageSummary)Marshal.PtrToStructure(data.PageSummaries + i * stride, typeof(LentPageSummary));
                m_PageSummaryList.Add(new PageSummaryCli(summary));
            }
        }

        public bool IsPublished { get; }

        public string PublishedPage { get; }

        public List<PageSummaryCli> PageSummaryList => m_PageSummaryList;

        // A copy: nothing native to release.
        public void Dispose() { }
    }
}
