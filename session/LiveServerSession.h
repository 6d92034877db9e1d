#pragma once

#include "common/Event.h"
#include "common/IDispatcher.h"
#include "session/HandOverGate.h"
#include "session/LiveRequestRegistry.h"
#include "session/LiveServerMessages.h"
#include "session/LiveServerSessionState.h"
#include "session/ProxySetting.h"
#include "session/WBRequestObjects.h"
#include "session/portal/PortalResults.h"
#include "session/portal/PortalSettings.h"
#include "transport/WebSocketClient.h"
#include "whiteboard/wire/LiveMessage.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <picojson.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ostra::core::utils {
class N7ClientEnv;
}

namespace libqorvwb {

// The core's one link to the live whiteboard server: one WebSocket at a time,
// its states, the numbered requests and the server's events, fired on the
// user-interface thread (the connection events on the transport's thread).
//
// The pointer that create() hands out owns the session for its users: when
// the last copy goes, the session stops handing work to the user-interface
// thread, lets go of its connections and stops its transport, even while
// others (storages, editors, a transport callback that is still running)
// keep the object itself alive; its requests then answer false.
class LiveServerSession : public boost::enable_shared_from_this<LiveServerSession> {
public:
    using Connection = std::shared_ptr<ostra::core::network::utilities::IWebsocketConnection>;
    template <typename Record>
    using EventOf = ostra::core::utils::Event<void(const Record&)>;

    static boost::shared_ptr<LiveServerSession> create(
        const boost::shared_ptr<ostra::core::utils::IDispatcher>& dispatcher);
    // Internal: a session over the given transport core.
    static boost::shared_ptr<LiveServerSession> create(
        const boost::shared_ptr<ostra::core::utils::IDispatcher>& dispatcher,
        std::shared_ptr<ostra::core::network::utilities::IWebSocketClientCore> core);

    ~LiveServerSession();
    LiveServerSession(const LiveServerSession&) = delete;
    LiveServerSession& operator=(const LiveServerSession&) = delete;

    // The port is text, read as atol reads it (not a number: 0).
    void setProxySetting(const std::string& address, const std::string& port,
                         const std::string& userId, const std::string& password);
    // 0 accepted, 1 an argument empty, 2 not a "ws" URI, 3 the transport
    // refused or could not start the connection, 4 the proxy could not be applied.
    int connectToLiveServer(const std::string& uri, const std::string& conferenceID,
                            const std::string& token, const std::string& participantID);
    // The same answers; 1 when there was no accepted connect before.
    int reconnectToLiveServer();
    bool changeState(LiveServerSessionState_tag required, LiveServerSessionState_tag next);
    LiveServerSessionState_tag state() const;
    // As given to the last connect.
    std::string getConferenceID() const { return conferenceID(); }
    const boost::shared_ptr<ostra::core::utils::IDispatcher>& getDispatcher() const { return dispatcher_; }

    // The requests. Each is sent only in state 3 and answers whether it was
    // handed to the transport; the handler (may be empty) gets the answer.
    using ResponseHandler = LiveRequestRegistry::Handler;
    bool getPageData(const ostra::core::whiteboard::WBDocumentPageObject_tag& page, const ResponseHandler& handler);
    bool subscribeDocument(const std::string& documentID, const ResponseHandler& handler);
    bool publishDocument(const ostra::core::whiteboard::WBDocumentRevisionObject_tag& document,
                         const ResponseHandler& handler);
    bool openDocument(const ostra::core::whiteboard::WBDocumentRevisionObject_tag& document,
                      const ResponseHandler& handler);
    bool unpublishDocument(const std::string& documentID, const ResponseHandler& handler);
    bool listenToDocumentCreate(const std::string& documentID, const ResponseHandler& handler);
    bool openSketchBook(const ResponseHandler& handler);
    bool getPageIndexData(const std::string& documentID, const ResponseHandler& handler);
    bool deleteDocument(const std::string& documentID, const ResponseHandler& handler);
    bool removeFromServer(const ResponseHandler& handler);
    bool subscribePage(const ostra::core::whiteboard::WBDocumentPageObject_tag& page, const ResponseHandler& handler);
    // Also false, with nothing sent, for a type without a wire name or a
    // payload holding a number that JSON cannot carry.
    bool pageOperation(const ostra::core::whiteboard::WBPageOperationObject_tag& operation,
                       const ResponseHandler& handler);
    bool editOperation(const ostra::core::whiteboard::WBEditOperationObject_tag& operation,
                       const ResponseHandler& handler);

    // The portal side: no connection, only the portal's URI, conference and
    // token. Connecting again replaces it; disconnecting cancels what still
    // runs, which then calls nothing back.
    void connectToPotalServer(const std::string& uri, const std::string& conferenceID, const std::string& token);
    void disconnectToPortalServer();
    // Internal: the portal client's knobs for the sides connected from now on.
    void setPortalSettings(const ostra::core::utils::PortalSettings& settings);
    // False, with the callback never called, without a portal side; else the
    // callback (not empty) runs once later on the user-interface thread.
    template <typename Record>
    using PortalCallback = boost::shared_ptr<std::function<void(Record)>>;
    bool getPersonalDocumentList(
        PortalCallback<ostra::core::whiteboard::portal::server::PSGetPersonalDocumentList_tag> callback);
    bool getDocumentData(const std::string& documentID,
                         PortalCallback<ostra::core::whiteboard::portal::server::PSGetDocumentData_tag> callback);
    bool uploadDocument(PortalCallback<ostra::core::whiteboard::portal::server::PSAddDocument_tag> callback,
                        const std::string& fileName, const boost::filesystem::path& path);
    // The host's dispatcher, for work that places things on the user-interface thread.
    boost::shared_ptr<ostra::core::utils::IDispatcher> dispatcher() const;

    // Every received message goes through here (transport thread).
    void dispatchMessage(const std::string& payload);

    EventOf<ostra::core::whiteboard::live::server::LSNoticeDocumentMsg_tag>& noticeDocumentEvent();
    EventOf<ostra::core::whiteboard::live::server::LSSubscribeDcoumentMsg_tag>& subscribeDocumentEvent();
    EventOf<ostra::core::whiteboard::live::server::LSSubscribePageMsg_tag>& subscribePageEvent();
    EventOf<ostra::core::whiteboard::live::server::LSWillPublishMsg_tag>& willPublishEvent();
    EventOf<ostra::core::whiteboard::live::server::LSPublishDocumentMsg_tag>& publishDocumentEvent();
    EventOf<ostra::core::whiteboard::live::server::LSWillOpenDocumentMsg_tag>& willOpenDocumentEvent();
    EventOf<ostra::core::whiteboard::live::server::LSOpenDocumentMsg_tag>& openDocumentEvent();
    EventOf<ostra::core::whiteboard::live::server::LSUnpublishDocumentMsg_tag>& unpublishDocumentEvent();
    EventOf<ostra::core::whiteboard::live::server::LSNoticeDocumentCreatedMsg_tag>& noticeDocumentCreatedEvent();
    EventOf<ostra::core::whiteboard::live::server::LSNoticeDocumentCreationFailedMsg_tag>&
    noticeDocumentCreationFailedEvent();
    EventOf<ostra::core::whiteboard::live::server::LSDeleteDocumentMsg_tag>& deleteDocumentEvent();
    EventOf<ostra::core::whiteboard::live::server::LSPageAddedMsg_tag>& pageAddedEvent();
    EventOf<ostra::core::whiteboard::live::server::LSPageRemovedMsg_tag>& pageRemovedEvent();
    EventOf<ostra::core::whiteboard::live::server::LSPageFocusedMsg_tag>& pageFocusedEvent();
    EventOf<ostra::core::whiteboard::live::server::LSPageTransformedMsg_tag>& pageTransformedEvent();
    EventOf<ostra::core::whiteboard::live::server::LSEditOpAddMsg_tag>& editOpAddEvent();
    EventOf<ostra::core::whiteboard::live::server::LSEditOpTransformMsg_tag>& editOpTransformEvent();
    EventOf<ostra::core::whiteboard::live::server::LSEditOpRemoveMsg_tag>& editOpRemoveEvent();
    EventOf<std::string>& disconnectedEvent();
    EventOf<std::string>& connectFailedEvent();

private:
    // The parsed message is the handler's own: it may take parts of it
    // rather than copy them. A message that may carry a page goes with the
    // page's annotations read while it was parsed; the others as JSON alone.
    struct Handler {
        void (LiveServerSession::*json)(picojson::value& message) = nullptr;
        void (LiveServerSession::*withPage)(ostra::core::whiteboard::LiveMessage& message) = nullptr;
    };
    struct Owner;
    class TransportCallback;

    LiveServerSession(const boost::shared_ptr<ostra::core::utils::IDispatcher>& dispatcher,
                      const ostra::core::network::utilities::WebSocketClient& client);
    static boost::shared_ptr<LiveServerSession> owned(LiveServerSession* session);
    void teardown();
    boost::shared_ptr<ostra::core::utils::N7ClientEnv> portal();

    // Connection set-up, under the state lock. On 0 the new connection has
    // started and is the session's; the one it replaced is handed back.
    int openConnection(const std::string& uri, const std::string& conferenceID,
                       const std::string& token, Connection& replaced);
    int getConnection(const std::string& url, Connection& replaced);
    bool isCurrent(const Connection& connection) const;
    static void closeQuietly(const Connection& connection);
    void setState(LiveServerSessionState_tag next);
    std::shared_ptr<LiveRequestRegistry> registry() const;
    Connection connection() const;
    std::string participantID() const;
    std::string conferenceID() const;
    std::string token() const;
    bool isReady() const;
    // `data`, when given, writes the request's "data" straight into its text.
    bool sendRequest(picojson::object request, const ResponseHandler& handler, const char* successLine,
                     const DataWriter& data = {});
    bool sendDocumentRevision(const char* event, const ostra::core::whiteboard::WBDocumentRevisionObject_tag& document,
                              const ResponseHandler& handler, const char* successLine);
    // Requests that can no longer be answered hear so, on the user-interface thread.
    void tellUnanswered(std::vector<LiveRequestRegistry::Handler> handlers,
                        const char* description) const;

    void onOpen(const Connection& connection);
    void onFail(const Connection& connection);
    void onClose(const Connection& connection);
    void onTerminate(const Connection& connection);
    void onMessage(const Connection& connection,
                   const std::shared_ptr<ostra::core::network::utilities::IMessage>& message);
    void dispatchMessageFrom(const std::string& payload, const Connection& source);

    template <typename Record, typename Read>
    void readAndFire(const char* failureLine, Read read, EventOf<Record>& event);
    void rcvNoticeDocumentList(picojson::value& message);
    void rcvSubscribeDocument(picojson::value& message);
    void rcvSubscribePage(ostra::core::whiteboard::LiveMessage& message);
    void rcvWillPublish(picojson::value& message);
    void rcvPublishDocument(picojson::value& message);
    void rcvWillOpenDocument(picojson::value& message);
    void rcvOpenDocument(picojson::value& message);
    void rcvUnpublishDocument(picojson::value& message);
    void rcvNoticeDocumentCreated(picojson::value& message);
    void rcvNoticeDocumentCreationFailed(picojson::value& message);
    void rcvPageAdded(picojson::value& message);
    void rcvPageRemoved(picojson::value& message);
    void rcvPageFocused(picojson::value& message);
    void rcvPageTransformed(picojson::value& message);
    void rcvEditOperation(picojson::value& message);
    void rcvResponseMessage(ostra::core::whiteboard::LiveMessage& message);
    void rcvCloseFromClient(picojson::value& message);
    void rcvDeleteDocument(picojson::value& message);
    void rcvPing(picojson::value& message);
    // Null for an event that has no handler.
    static const Handler* handlerOf(const std::string& event);

    EventOf<ostra::core::whiteboard::live::server::LSNoticeDocumentMsg_tag> noticeDocumentEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSSubscribeDcoumentMsg_tag> subscribeDocumentEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSSubscribePageMsg_tag> subscribePageEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSWillPublishMsg_tag> willPublishEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSPublishDocumentMsg_tag> publishDocumentEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSWillOpenDocumentMsg_tag> willOpenDocumentEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSOpenDocumentMsg_tag> openDocumentEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSUnpublishDocumentMsg_tag> unpublishDocumentEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSNoticeDocumentCreatedMsg_tag> noticeDocumentCreatedEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSNoticeDocumentCreationFailedMsg_tag>
        noticeDocumentCreationFailedEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSDeleteDocumentMsg_tag> deleteDocumentEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSPageAddedMsg_tag> pageAddedEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSPageRemovedMsg_tag> pageRemovedEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSPageFocusedMsg_tag> pageFocusedEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSPageTransformedMsg_tag> pageTransformedEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSEditOpAddMsg_tag> editOpAddEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSEditOpTransformMsg_tag> editOpTransformEvent_;
    EventOf<ostra::core::whiteboard::live::server::LSEditOpRemoveMsg_tag> editOpRemoveEvent_;
    EventOf<std::string> disconnectedEvent_;
    EventOf<std::string> connectFailedEvent_;

    std::string uri_;
    std::string token_;
    std::string conferenceID_;
    std::string participantID_;
    mutable std::recursive_mutex stateLock_;
    std::recursive_mutex proxyLock_;
    boost::shared_ptr<ostra::ProxySetting> proxy_;
    // Replaced only under proxyLock_.
    boost::shared_ptr<ostra::core::utils::N7ClientEnv> portal_;
    std::string portalToken_;
    ostra::core::utils::PortalSettings portalSettings_;
    ostra::core::network::utilities::WebSocketClient client_;
    Connection connection_;
    // Every connection started and not ended yet, the replaced ones too: the
    // transport reaches a connection's handlers only while someone holds it,
    // and the requests waiting on it hear of its end.
    std::vector<Connection> ongoing_;
    // Shared so that a response handler can finish with the registry it
    // started with while a connect replaces it.
    std::shared_ptr<LiveRequestRegistry> registry_;
    std::atomic<std::int32_t> state_{LIVE_SESSION_STATE_DISCONNECTED};
    // The transport's callbacks running now. A teardown while one runs (it
    // may wait for the user-interface thread that tears down) cannot wait for
    // the transport's threads: the stopped transport is parked here and goes
    // when the last of them returns.
    std::mutex callbacksLock_;
    int runningCallbacks_ = 0;
    std::shared_ptr<ostra::core::network::utilities::IWebSocketClientCore> stoppedTransport_;
    boost::shared_ptr<ostra::core::utils::IDispatcher> dispatcher_;
    HandOverGate gate_;
};

}  // namespace libqorvwb
