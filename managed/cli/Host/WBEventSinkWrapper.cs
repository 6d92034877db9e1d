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

        internal object WillPublishCallback => new WillPublishRecievedCallbackCli(this);

        internal object UnshareCallback => new UnShareDocumentCallbackCli(this);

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

        private sealed class WillPublishRecievedCallbackCli : ICallbackCli<string>
        {
            private readonly WBEventSinkWrapper m_Owner;

            internal WillPublishRecievedCallbackCli(WBEventSinkWrapper owner)
            {
                m_Owner = owner;
            }

            public void OnCallback(string documentID)
            {
                m_Owner.m_Sink.OnWillPublishRecieved(documentID);
            }
        }

        private sealed class UnShareDocumentCallbackCli : ICallbackCli<string>
        {
            private readonly WBEventSinkWrapper m_Owner;

            internal UnShareDocumentCallbackCli(WBEventSinkWrapper owner)
            {
                m_Owner = owner;
            }

            public void OnCallback(string documentID)
            {
                m_Owner.m_Sink.OnUnShareDocument(documentID);
            }
        }
    }
}
