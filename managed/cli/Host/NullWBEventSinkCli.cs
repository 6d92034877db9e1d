using System;

namespace libqorvwbWrapper
{
    // Stands in when the front end gave no sink: the notices are dropped.
    internal sealed class NullWBEventSinkCli : IWBEventSinkCli, IDisposable
    {
        public void OnStartShareDocument(DocumentEditorCli editor) { }

        public void OnWillPublishRecieved(string documentID) { }

        public void OnUnShareDocument(string documentID) { }

        public void Dispose() { }
    }
}
