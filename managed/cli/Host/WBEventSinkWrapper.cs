using System;

namespace libqorvwbWrapper
{
    // The managed half of the core's share-event sink: the front end's sink
    // and downloader, reached from three callback objects. A shared document
    // arrives with its new editor.
    internal sealed class WBEventSinkWrapper
    {
        private readonly IWBEventSinkCli m_Sink;
        private readonly IDownloaderCli m_Downloader;

        internal WBEventSinkWrapper(IWBEventSinkCli sink, IDownloaderCli downloader)
        {
            m_Sink = sink ?? new NullWBEventSinkCli();
            m_Downloader = downloader;
        }

        internal object StartShareCallback => new StartShareDocumentCallbackCli(this);

        internal object WillPublishCallback => new DocumentNoticeCallbackCli(m_Sink.OnWillPublishRecieved);

        internal object UnshareCallback => new DocumentNoticeCallbackCli(m_Sink.OnUnShareDocument);

        private void OnStartShareDocument(Native.BoxHandle editor, string documentID)
        {
            m_Sink.OnStartShareDocument(new DocumentEditorCli(editor, documentID, m_Downloader));
        }

        // The sink's callbacks hold it strongly: the core's share of them ends
        // with the sink itself.
        private sealed class StartShareDocumentCallbackCli : ICallbackCli<Native.BoxHandle, string>
        {
            private readonly WBEventSinkWrapper m_Owner;

            internal StartShareDocumentCallbackCli(WBEventSinkWrapper owner)
            {
                m_Owner = owner;
            }

            public void OnCallback(Native.BoxHandle editor, string documentID)
            {
                m_Owner.OnStartShareDocument(editor, documentID);
            }
        }

        // A notice with the document's ID, for one of the sink's methods.
        private sealed class DocumentNoticeCallbackCli : ICallbackCli<string>
        {
            private readonly Action<string> m_Notice;

            internal DocumentNoticeCallbackCli(Action<string> notice)
            {
                m_Notice = notice;
            }

            public void OnCallback(string documentID)
            {
                m_Notice(documentID);
            }
        }
    }
}
