using libqorvwbWrapper.Native;

namespace libqorvwbWrapper
{
    // The client's callback objects: each reaches the client only while it
    // lives and calls one of its handlers.
    public partial class LibWBClient
    {
        private sealed class HotDocumentListUpdateEventCallbackCli : WeakCallbackCli<LibWBClient, BoxHandle[]>
        {
            internal HotDocumentListUpdateEventCallbackCli(LibWBClient owner) : base(owner, (o, l) => o.NotifyHotDocumentListUpdateEvent(l)) { }
        }

        private sealed class NoticeDocumentListEventCallbackCli : WeakCallbackCli<LibWBClient, BoxHandle[]>
        {
            internal NoticeDocumentListEventCallbackCli(LibWBClient owner) : base(owner, (o, l) => o.NotifyHotDocumentListUpdateEvent(l)) { }
        }

        private sealed class OpenDocumentEventCallbackCli : WeakCallbackCli<LibWBClient, BoxHandle[]>
        {
            internal OpenDocumentEventCallbackCli(LibWBClient owner) : base(owner, (o, l) => o.NotifyHotDocumentListUpdateEvent(l)) { }
        }

        private sealed class DeleteDocumentEventCallbackCli : WeakCallbackCli<LibWBClient, BoxHandle[]>
        {
            internal DeleteDocumentEventCallbackCli(LibWBClient owner) : base(owner, (o, l) => o.NotifyHotDocumentListUpdateEvent(l)) { }
        }

        // The ID goes back to the core as its bytes: no managed string could
        // hold every ID that the core may announce.
        private sealed class NoticeDocumentCreatedEventCallbackCli : WeakCallbackCli<LibWBClient, byte[]>
        {
            internal NoticeDocumentCreatedEventCallbackCli(LibWBClient owner) : base(owner, (o, id) => o.OpenDocumentRequest(id)) { }
        }

        private sealed class NoticeDocumentCreationFailedEventCallbackCli : WeakCallbackCli<LibWBClient, BoxHandle[], string, string>
        {
            internal NoticeDocumentCreationFailedEventCallbackCli(LibWBClient owner)
                : base(owner, (o, l, reason, title) => o.NotifyNoticeDocumentCreationFailedEvent(l, reason, title)) { }
        }

        private sealed class WillOpenDocumentRecieveEventCallbackCli : WeakCallbackCli<LibWBClient, string, string>
        {
            internal WillOpenDocumentRecieveEventCallbackCli(LibWBClient owner)
                : base(owner, (o, oldID, newID) => FrontEnd.Raise(o, o.OnWillOpenDocumentRecieve, handler => handler(oldID, newID))) { }
        }

        private sealed class BecomePublisherEventCallbackCli : WeakCallbackCli<LibWBClient>
        {
            internal BecomePublisherEventCallbackCli(LibWBClient owner) : base(owner, o => FrontEnd.Raise(o, o.OnBecomePublisher, handler => handler())) { }
        }

        private sealed class DisconnectToLiveServerEventCallbackCli : WeakCallbackCli<LibWBClient, string>
        {
            internal DisconnectToLiveServerEventCallbackCli(LibWBClient owner)
                : base(owner, (o, reason) => FrontEnd.Raise(o, o.OnDisconnectToLiveServer, handler => handler(reason))) { }
        }

        private sealed class ConnectFailedToLiveServerEventCallbackCli : WeakCallbackCli<LibWBClient, string>
        {
            internal ConnectFailedToLiveServerEventCallbackCli(LibWBClient owner)
                : base(owner, (o, reason) => FrontEnd.Raise(o, o.OnConnectFailedToLiveServer, handler => handler(reason))) { }
        }

        private sealed class ColdDocumentListUpdateEventCallbackCli : WeakCallbackCli<LibWBClient, BoxHandle[], bool>
        {
            internal ColdDocumentListUpdateEventCallbackCli(LibWBClient owner)
                : base(owner, (o, l, success) => o.NotifyColdDocumentListUpdateEvent(l, success)) { }
        }

        // Keeps the two delegates of its upload.
        private sealed class NotifyDocumentUploadResponseEventCallbackCli : WeakCallbackCli<LibWBClient, string, string, bool, string>
        {
            internal NotifyDocumentUploadResponseEventCallbackCli(LibWBClient owner, OnDocumentUploadSuccessDelegate onSuccess,
                OnDocumentUploadFailedDelegate onFailed)
                : base(owner, (o, id, title, success, reason) => o.NotifyDocumentUploadResponse(id, title, success, reason, onSuccess, onFailed)) { }
        }

        private sealed class NotifyOpenDocumentResponseEventCallbackCli : WeakCallbackCli<LibWBClient, bool>
        {
            internal NotifyOpenDocumentResponseEventCallbackCli(LibWBClient owner) : base(owner, (o, s) => o.NotifyOpenDocumentResponse(s)) { }
        }

        private sealed class NotifyStartShareDocumentResponseCallbackCli : WeakCallbackCli<LibWBClient, bool>
        {
            internal NotifyStartShareDocumentResponseCallbackCli(LibWBClient owner) : base(owner, (o, s) => o.NotifyStartShareDocumentResponse(s)) { }
        }

        private sealed class NotifyUnshareDocumentResponseCallbackCli : WeakCallbackCli<LibWBClient, bool>
        {
            internal NotifyUnshareDocumentResponseCallbackCli(LibWBClient owner) : base(owner, (o, s) => o.NotifyUnshareDocumentResponse(s)) { }
        }

        private sealed class NotifyDeleteDocumentResponseCallbackCli : WeakCallbackCli<LibWBClient, bool>
        {
            internal NotifyDeleteDocumentResponseCallbackCli(LibWBClient owner) : base(owner, (o, s) => o.NotifyDeleteDocumentResponse(s)) { }
        }

        private sealed class OpenSketchBookResponseCallbackCli : WeakCallbackCli<LibWBClient, bool>
        {
            internal OpenSketchBookResponseCallbackCli(LibWBClient owner) : base(owner, (o, s) => o.NotifyOpenSketchBookResponse(s)) { }
        }

        private sealed class RemoveFromServerResponseCallbackCli : WeakCallbackCli<LibWBClient, bool>
        {
            internal RemoveFromServerResponseCallbackCli(LibWBClient owner) : base(owner, (o, s) => o.NotifyRemoveFromServerResponse(s)) { }
        }
    }
}
