using System;
using System.Windows;
using libqorvwbWrapper.Native;

namespace libqorvwbWrapper
{
    // One page as the subscription answer described it.
    public class PageSummaryCli : IDisposable
    {
        internal PageSummaryCli(LentPageSummary summary)
        {
            ID = summary.ID.Read();
            Content = summary.Content.Read();
            ContentType = summary.ContentType.Read();
            Size = ValueConverter.ToSize(summary.Height, summary.Width);
        }

        public string ID { get; }

        public string Content { get; }

        public string ContentType { get; }

        public Size Size { get; }

        // A copy: nothing native to release.
        public void Dispose() { }
    }
}
