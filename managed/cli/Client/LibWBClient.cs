using System;
using System.Collections.Generic;
using System.IO;
using libqorvwbWrapper.Native;
using libqorvwbWrapper.Wpf;
using ostratools;

namespace libqorvwbWrapper
{
    // The front end's whiteboard client: the core's client behind managed
    // requests and events. Every event is raised on the thread on which the
    // core reports it, which is the user-interface thread but for the
    // transport's connection failures and closes.
    public partial class LibWBClient : ILibWBClient, IDisposable, IReleasable
    {
        private const string LogFileName = "N7MiniWBLog";

        private Dispatcher m_Dispatcher;
        private ref_shared_ptr<WhiteboardClient> m_WhiteboardClient;
        private ref_shared_ptr<IWBEventSink> m_WBEventSink;
        private IDownloaderCli m_Downloader;
        private DownloaderWrapper m_DownloaderWrapper;
        private UIDispatcher m_UIDispatcher;
        private bool m_Disposed;

        public LibWBClient(EventISinkClis eventISinkClis, IDownloaderCli downloader, Dispatcher dispatcher)
        {
            SetUp(eventISinkClis, downloader, dispatcher);
        }

        public LibWBClient(EventISinkClis eventISinkClis, IDownloaderCli downloader)
        {
            SetUp(eventISinkClis, downloader, Application.Current.Dispatcher);
        }

        // Sets the core's log level and, with both limits positive, starts
        // file logging in the folder. A path that the system's code page
        // cannot hold leaves file logging off. Always answers true.
        public static bool Initialize(string dirPath, int maxLogFileSize, int maxLogFileCount, WhiteboardLogLevel_tag logLevel)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_log_set_level((int)logLevel));
            if (maxLogFileSize <= 0 || maxLogFileCount <= 0)
            {
                return true;
            }
            string path = Path.Combine(dirPath, LogFileName);
            bool hasUnconvertableChar;
            byte[] converted = Utf8UnicodeConverter.ToAsciiCodePage(path, out hasUnconvertableChar);
            if (hasUnconvertableChar)
            {
                return true;
            }
            var terminated = new byte[converted.Length + 1];
            Array.Copy(converted, terminated, converted.Length);
            int started;
            GlueStatus.Check(NativeMethods.qorvwbcli_log_start(terminated, (uint)maxLogFileSize, (uint)maxLogFileCount, out started));
            return true;
        }

        public static void Uninitialize()
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_log_stop());
        }

        public bool ConnectToLiveServer(string uri, string conferenceID, string token, string participantID)
        {
            byte[] u = Utf8(uri), c = Utf8(conferenceID), t = Utf8(token), p = Utf8(participantID);
            int answer;
            GlueStatus.Check(NativeMethods.qorvwbcli_client_connect_live(Client, u, u.Length, c, c.Length, t, t.Length, p,
                p.Length, out answer));
            return answer != 0;
        }

        public void ReconnectToLiveServer()
        {
            int answer;
            GlueStatus.Check(NativeMethods.qorvwbcli_client_reconnect_live(Client, out answer));
        }

        public void ConnectToPotalServer(string uri, string conferenceID, string token)
        {
            byte[] u = Utf8(uri), c = Utf8(conferenceID), t = Utf8(token);
            GlueStatus.Check(NativeMethods.qorvwbcli_client_connect_portal(Client, u, u.Length, c, c.Length, t, t.Length));
        }

        public void DisconnectToPortalServer()
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_client_disconnect_portal(Client));
        }

        public void SetProxySetting(string address, string port, string id, string password)
        {
            byte[] a = Utf8(address), p = Utf8(port), i = Utf8(id), w = Utf8(password);
            GlueStatus.Check(NativeMethods.qorvwbcli_client_set_proxy(Client, a, a.Length, p, p.Length, i, i.Length, w, w.Length));
        }

        public void UpdateColdDocumentList()
        {
            BoxHandle client = Client;
            GlueStatus.Check(NativeMethods.qorvwbcli_client_update_cold_list(client,
                ClientCallbackBridge.MakeCallbackCliWrapper(new ColdDocumentListUpdateEventCallbackCli(this))));
        }

        // On the core's success the creation notice of the new document is
        // asked for, whether or not onSuccess was given.
        public bool DocumentUploadRequest(string fileName, string filePath, OnDocumentUploadSuccessDelegate onSuccess,
            OnDocumentUploadFailedDelegate onFailed)
        {
            BoxHandle client = Client;
            byte[] name = Utf8(fileName), path = Utf8(filePath);
            int answer;
            GlueStatus.Check(NativeMethods.qorvwbcli_client_upload(client,
                ClientCallbackBridge.MakeCallbackCliWrapper(new NotifyDocumentUploadResponseEventCallbackCli(this, onSuccess, onFailed)),
                name, name.Length, path, path.Length, out answer));
            return answer != 0;
        }

        public bool HandWritingRequest()
        {
            int answer;
            GlueStatus.Check(NativeMethods.qorvwbcli_client_hand_writing(Client, out answer));
            return answer != 0;
        }

        public void OpenDocumentRequest(string documentID)
        {
            Request(NativeMethods.RequestOpenDocument, new NotifyOpenDocumentResponseEventCallbackCli(this), Utf8(documentID));
        }

        public bool StartShareDocumentRequest(string documentID)
        {
            return Request(NativeMethods.RequestStartShare, new NotifyStartShareDocumentResponseCallbackCli(this), Utf8(documentID));
        }

        public bool UnshareDocumentRequest(string documentID)
        {
            return Request(NativeMethods.RequestUnshare, new NotifyUnshareDocumentResponseCallbackCli(this), Utf8(documentID));
        }

        public void DeleteDocumentRequest(string documentID)
        {
            Request(NativeMethods.RequestDeleteDocument, new NotifyDeleteDocumentResponseCallbackCli(this), Utf8(documentID));
        }

        public bool StartSketchBook()
        {
            return Request(NativeMethods.RequestStartSketchBook, new OpenSketchBookResponseCallbackCli(this), new byte[0]);
        }

        public bool CloseWhiteboardConnection()
        {
            return Request(NativeMethods.RequestRemoveFromServer, new RemoveFromServerResponseCallbackCli(this), new byte[0]);
        }

        // Hand-overs to the user-interface thread that wait are let go first,
        // so that the core's teardown never waits for this very thread.
        public void Dispose()
        {
            if (m_Disposed)
            {
                return;
            }
            m_Disposed = true;
            m_UIDispatcher?.Close();
            m_DownloaderWrapper?.Close();
            m_WBEventSink?.Dispose();
            m_WhiteboardClient?.Dispose();
            GC.SuppressFinalize(this);
        }

        bool IReleasable.IsReleased => m_Disposed;

        private BoxHandle Client
        {
            get
            {
                if (m_Disposed)
                {
                    throw new ObjectDisposedException(nameof(LibWBClient));
                }
                return m_WhiteboardClient.op_MemberSelection();
            }
        }

        private static byte[] Utf8(string text)
        {
            return Utf8UnicodeConverter.ToUtf8(text);
        }

        private void SetUp(EventISinkClis eventISinkClis, IDownloaderCli downloader, Dispatcher dispatcher)
        {
            IWBEventSinkCli sink = eventISinkClis.iWBEventSinkCli;
            m_WhiteboardClient = new ref_shared_ptr<WhiteboardClient>();
            m_WBEventSink = new ref_shared_ptr<IWBEventSink>();
            try
            {
                m_Dispatcher = dispatcher ?? throw new ArgumentNullException(nameof(dispatcher));
                m_UIDispatcher = new UIDispatcher(m_Dispatcher);
                m_Downloader = downloader;
                m_DownloaderWrapper = new DownloaderWrapper(m_Downloader);
                BoxHandle client;
                GlueStatus.Check(NativeMethods.qorvwbcli_client_create(ClientCallbackBridge.MakeCallbackCliWrapper(m_UIDispatcher),
                    ClientCallbackBridge.MakeCallbackCliWrapper(m_DownloaderWrapper), out client));
                m_WhiteboardClient.op_Assign(client);
                var sinkWrapper = new WBEventSinkWrapper(sink, m_Downloader);
                BoxHandle sinkBox;
                GlueStatus.Check(NativeMethods.qorvwbcli_client_set_event_sink(Client,
                    ClientCallbackBridge.MakeCallbackCliWrapper(sinkWrapper.StartShareCallback),
                    ClientCallbackBridge.MakeCallbackCliWrapper(sinkWrapper.WillPublishCallback),
                    ClientCallbackBridge.MakeCallbackCliWrapper(sinkWrapper.UnshareCallback),
                    ClientCallbackBridge.MakeCallbackCliWrapper(m_DownloaderWrapper), out sinkBox));
                m_WBEventSink.op_Assign(sinkBox);
                ConnectEvents();
            }
            catch
            {
                m_WBEventSink.Dispose();
                m_WhiteboardClient.Dispose();
                throw;
            }
        }

        private void ConnectEvents()
        {
            Connect(NativeMethods.EventHotDocumentListUpdate, new HotDocumentListUpdateEventCallbackCli(this));
            Connect(NativeMethods.EventNoticeDocumentList, new NoticeDocumentListEventCallbackCli(this));
            Connect(NativeMethods.EventNoticeDocumentCreated, new NoticeDocumentCreatedEventCallbackCli(this));
            Connect(NativeMethods.EventNoticeDocumentCreationFailed, new NoticeDocumentCreationFailedEventCallbackCli(this));
            Connect(NativeMethods.EventWillOpenDocument, new WillOpenDocumentRecieveEventCallbackCli(this));
            Connect(NativeMethods.EventOpenDocument, new OpenDocumentEventCallbackCli(this));
            Connect(NativeMethods.EventDeleteDocument, new DeleteDocumentEventCallbackCli(this));
            Connect(NativeMethods.EventBecomePublisher, new BecomePublisherEventCallbackCli(this));
            Connect(NativeMethods.EventDisconnect, new DisconnectToLiveServerEventCallbackCli(this));
            Connect(NativeMethods.EventConnectFailed, new ConnectFailedToLiveServerEventCallbackCli(this));
        }

        private void Connect(int clientEvent, object callback)
        {
            GlueStatus.Check(NativeMethods.qorvwbcli_client_connect(Client, clientEvent,
                ClientCallbackBridge.MakeCallbackCliWrapper(callback)));
        }

        private bool Request(int request, object callback, byte[] documentID)
        {
            BoxHandle client = Client;
            int answer;
            GlueStatus.Check(NativeMethods.qorvwbcli_client_request(client, request,
                ClientCallbackBridge.MakeCallbackCliWrapper(callback), documentID, documentID.Length, out answer));
            return answer != 0;
        }

        // A created document is opened at once, unless the client is gone.
        private void OpenDocumentRequest(byte[] documentID)
        {
            if (!m_Disposed)
            {
                Request(NativeMethods.RequestOpenDocument, new NotifyOpenDocumentResponseEventCallbackCli(this), documentID);
            }
        }

        private static List<HotDocumentItemCli> HotItems(BoxHandle[] items)
        {
            var list = new List<HotDocumentItemCli>(items.Length);
            foreach (BoxHandle item in items)
            {
                list.Add(new HotDocumentItemCli(item));
            }
            return list;
        }

        private void NotifyHotDocumentListUpdateEvent(BoxHandle[] items)
        {
            var list = new HotDocumentItemListCli(HotItems(items));
            FrontEnd.Raise(this, OnHotDocumentListUpdate, handler => handler(list));
        }

        private void NotifyNoticeDocumentCreationFailedEvent(BoxHandle[] items, string reason, string title)
        {
            NotifyHotDocumentListUpdateEvent(items);
            FrontEnd.Raise(this, OnNoticeDocumentCreationFailed, handler => handler(reason, title));
        }

        private void NotifyColdDocumentListUpdateEvent(BoxHandle[] items, bool success)
        {
            if (!success)
            {
                FrontEnd.Raise(this, OnColdDocumentListUpdateFailed, handler => handler());
                return;
            }
            var list = new List<ColdDocumentItemCli>(items.Length);
            foreach (BoxHandle item in items)
            {
                list.Add(new ColdDocumentItemCli(item));
            }
            var cold = new ColdDocumentItemListCli(list);
            FrontEnd.Raise(this, OnColdDocumentListUpdateSuccess, handler => handler(cold));
        }

        private void NotifyDocumentUploadResponse(string documentID, string title, bool success, string reason,
            OnDocumentUploadSuccessDelegate onSuccess, OnDocumentUploadFailedDelegate onFailed)
        {
            if (!success)
            {
                FrontEnd.Raise(null, onFailed, handler => handler(reason, title));
                return;
            }
            FrontEnd.Raise(null, onSuccess, handler => handler(documentID, title));
            if (!m_Disposed)
            {
                byte[] id = Utf8(documentID);
                int answer;
                GlueStatus.Check(NativeMethods.qorvwbcli_client_listen_to_document_create(Client, id, id.Length, out answer));
            }
        }

        // A request's answer raises its Success or its Failed event.
        private void Answer(bool success, Delegate onSuccess, Delegate onFailed)
        {
            FrontEnd.Raise(this, success ? onSuccess : onFailed, handler => handler.DynamicInvoke());
        }

        private void NotifyOpenDocumentResponse(bool success)
        {
            Answer(success, OnOpenDocumentSuccess, OnOpenDocumentFailed);
        }

        private void NotifyStartShareDocumentResponse(bool success)
        {
            Answer(success, OnPublishDocumentSuccess, OnPublishDocumentFailed);
        }

        private void NotifyUnshareDocumentResponse(bool success)
        {
            Answer(success, OnUnpublishDocumentSuccess, OnUnpublishDocumentFailed);
        }

        private void NotifyDeleteDocumentResponse(bool success)
        {
            Answer(success, OnDeleteDocumentSuccess, OnDeleteDocumentFailed);
        }

        private void NotifyOpenSketchBookResponse(bool success)
        {
            Answer(success, OnOpenSketchBookSuccess, OnOpenSketchBookFailed);
        }

        private void NotifyRemoveFromServerResponse(bool success)
        {
            Answer(success, OnRemoveFromServerSuccess, OnRemoveFromServerFailed);
        }
    }
}
