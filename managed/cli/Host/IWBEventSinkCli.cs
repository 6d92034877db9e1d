namespace libqorvwbWrapper
{
    // The front end's sharing notices, on the user-interface thread.
    public interface IWBEventSinkCli
    {
        void OnStartShareDocument(DocumentEditorCli editor);

        void OnWillPublishRecieved(string documentID);

        void OnUnShareDocument(string documentID);
    }
}
