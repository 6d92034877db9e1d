namespace libqorvwbWrapper
{
    // What the front end calls and hears of the client: the events, then the
    // requests, in their fixed order. C# nests no types in an interface, so
    // the delegates are LibWBClient's.
    public interface ILibWBClient
    {
        event LibWBClient.OnColdDocumentListUpdateSuccessDelegate OnColdDocumentListUpdateSuccess;
        event LibWBClient.OnColdDocumentListUpdateFailedDelegate OnColdDocumentListUpdateFailed;
        event LibWBClient.OnHotDocumentListUpdateDelegate OnHotDocumentListUpdate;
        event LibWBClient.OnWillOpenDocumentRecieveDelegate OnWillOpenDocumentRecieve;
        event LibWBClient.OnOpenDocumentSuccessDelegate OnOpenDocumentSuccess;
        event LibWBClient.OnOpenDocumentFailedDelegate OnOpenDocumentFailed;
        event LibWBClient.OnPublishDocumentSuccessDelegate OnPublishDocumentSuccess;
        event LibWBClient.OnPublishDocumentFailedDelegate OnPublishDocumentFailed;
        event LibWBClient.OnUnpublishDocumentSuccessDelegate OnUnpublishDocumentSuccess;
        event LibWBClient.OnUnpublishDocumentFailedDelegate OnUnpublishDocumentFailed;
        event LibWBClient.OnDeleteDocumentSuccessDelegate OnDeleteDocumentSuccess;
        event LibWBClient.OnDeleteDocumentFailedDelegate OnDeleteDocumentFailed;
        event LibWBClient.OnOpenSketchBookSuccessDelegate OnOpenSketchBookSuccess;
        event LibWBClient.OnOpenSketchBookFailedDelegate OnOpenSketchBookFailed;
        event LibWBClient.OnRemoveFromServerSuccessDelegate OnRemoveFromServerSuccess;
        event LibWBClient.OnRemoveFromServerFailedDelegate OnRemoveFromServerFailed;
        event LibWBClient.OnBecomePublisherDelegate OnBecomePublisher;
        event LibWBClient.OnDisconnectToLiveServerDelegate OnDisconnectToLiveServer;
        event LibWBClient.OnConnectFailedToLiveServerDelegate OnConnectFailedToLiveServer;
        event LibWBClient.OnNoticeDocumentCreationFailedDelegate OnNoticeDocumentCreationFailed;

        bool ConnectToLiveServer(string uri, string conferenceID, string token, string participantID);

        void ReconnectToLiveServer();

        void ConnectToPotalServer(string uri, string conferenceID, string token);

        void DisconnectToPortalServer();

        void SetProxySetting(string address, string port, string id, string password);

        void UpdateColdDocumentList();

        bool DocumentUploadRequest(string fileName, string filePath, LibWBClient.OnDocumentUploadSuccessDelegate onSuccess,
            LibWBClient.OnDocumentUploadFailedDelegate onFailed);

        bool HandWritingRequest();

        void OpenDocumentRequest(string documentID);

        bool StartShareDocumentRequest(string documentID);

        bool UnshareDocumentRequest(string documentID);

        void DeleteDocumentRequest(string documentID);

        bool StartSketchBook();

        bool CloseWhiteboardConnection();
    }
}
