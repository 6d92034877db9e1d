namespace libqorvwbWrapper
{
    // The client's delegates: one per event, and the two of an upload's answer.
    public partial class LibWBClient
    {
        public delegate void OnColdDocumentListUpdateSuccessDelegate(ColdDocumentItemListCli itemList);
        public delegate void OnColdDocumentListUpdateFailedDelegate();
        public delegate void OnHotDocumentListUpdateDelegate(HotDocumentItemListCli itemList);
        public delegate void OnWillOpenDocumentRecieveDelegate(string oldDocumentID, string newDocumentID);
        public delegate void OnOpenDocumentSuccessDelegate();
        public delegate void OnOpenDocumentFailedDelegate();
        public delegate void OnPublishDocumentSuccessDelegate();
        public delegate void OnPublishDocumentFailedDelegate();
        public delegate void OnUnpublishDocumentSuccessDelegate();
        public delegate void OnUnpublishDocumentFailedDelegate();
        public delegate void OnDeleteDocumentSuccessDelegate();
        public delegate void OnDeleteDocumentFailedDelegate();
        public delegate void OnOpenSketchBookSuccessDelegate();
        public delegate void OnOpenSketchBookFailedDelegate();
        public delegate void OnRemoveFromServerSuccessDelegate();
        public delegate void OnRemoveFromServerFailedDelegate();
        public delegate void OnBecomePublisherDelegate();
        public delegate void OnDisconnectToLiveServerDelegate(string reason);
        public delegate void OnConnectFailedToLiveServerDelegate(string reason);
        public delegate void OnNoticeDocumentCreationFailedDelegate(string reason, string documentTitle);
        public delegate void OnDocumentUploadSuccessDelegate(string documentID, string title);
        public delegate void OnDocumentUploadFailedDelegate(string reason, string title);

        public event OnColdDocumentListUpdateSuccessDelegate OnColdDocumentListUpdateSuccess;
        public event OnColdDocumentListUpdateFailedDelegate OnColdDocumentListUpdateFailed;
        public event OnHotDocumentListUpdateDelegate OnHotDocumentListUpdate;
        public event OnWillOpenDocumentRecieveDelegate OnWillOpenDocumentRecieve;
        public event OnOpenDocumentSuccessDelegate OnOpenDocumentSuccess;
        public event OnOpenDocumentFailedDelegate OnOpenDocumentFailed;
        public event OnPublishDocumentSuccessDelegate OnPublishDocumentSuccess;
        public event OnPublishDocumentFailedDelegate OnPublishDocumentFailed;
        public event OnUnpublishDocumentSuccessDelegate OnUnpublishDocumentSuccess;
        public event OnUnpublishDocumentFailedDelegate OnUnpublishDocumentFailed;
        public event OnDeleteDocumentSuccessDelegate OnDeleteDocumentSuccess;
        public event OnDeleteDocumentFailedDelegate OnDeleteDocumentFailed;
        public event OnOpenSketchBookSuccessDelegate OnOpenSketchBookSuccess;
        public event OnOpenSketchBookFailedDelegate OnOpenSketchBookFailed;
        public event OnRemoveFromServerSuccessDelegate OnRemoveFromServerSuccess;
        public event OnRemoveFromServerFailedDelegate OnRemoveFromServerFailed;
        public event OnBecomePublisherDelegate OnBecomePublisher;
        public event OnDisconnectToLiveServerDelegate OnDisconnectToLiveServer;
        public event OnConnectFailedToLiveServerDelegate OnConnectFailedToLiveServer;
        public event OnNoticeDocumentCreationFailedDelegate OnNoticeDocumentCreationFailed;
    }
}
