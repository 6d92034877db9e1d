namespace libqorvwbWrapper
{
    // An upload's stages as the front end tracks them (spelled so): each event
    // is raised only by its Notify method.
    public class WBDocumnetUploadTaskEventCli
    {
        public delegate void OnDocumentUploadStartDelegate();
        public delegate void OnDocumentUploadSuccessDelegate();
        public delegate void OnDocumentUploadFailedDelegate();
        public delegate void OnDocumentConvertStartDelegate();
        public delegate void OnDocumentConvertEndDelegate();
        public delegate void OnDocumentConvertFailedDelegate();

        public event OnDocumentUploadStartDelegate OnDocumentUploadStart;
        public event OnDocumentUploadSuccessDelegate OnDocumentUploadSuccess;
        public event OnDocumentUploadFailedDelegate OnDocumentUploadFailed;
        public event OnDocumentConvertStartDelegate OnDocumentConvertStart;
        public event OnDocumentConvertEndDelegate OnDocumentConvertEnd;
        public event OnDocumentConvertFailedDelegate OnDocumentConvertFailed;

        public void NotifyDocumentUploadStart() => OnDocumentUploadStart?.Invoke();

        public void NotifyDocumentUploadSuccess() => OnDocumentUploadSuccess?.Invoke();

        public void NotifyDocumentUploadFailed() => OnDocumentUploadFailed?.Invoke();

        public void NotifyDocumentConvertStart() => OnDocumentConvertStart?.Invoke();

        public void NotifyDocumentConvertEnd() => OnDocumentConvertEnd?.Invoke();

        public void NotifyDocumentConvertFailed() => OnDocumentConvertFailed?.Invoke();
    }
}
