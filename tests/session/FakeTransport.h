/*
 * Declares a websocket connection and its factory that do no network work, so that a test decides
 * when and how things happen. The session talks to them through the transport interfaces, and the
 * test uses the extra members to report events, inject refusals and read what was recorded.
 * FakeCore keeps its connections as FakeConnection pointers, so a test can reach the one the
 * session is using through made.back().
 */
#pragma once

#include "transport/IMessage.h"
#include "transport/IWebSocketClientCore.h"
#include "transport/IWebsocketConnection.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace session_tests {

using ostra::core::network::utilities::IMessage;
using ostra::core::network::utilities::IWebSocketClientCore;
using ostra::core::network::utilities::IWebsocketConnection;

// A connection that the test drives: each report runs the session's handler
// on the calling thread, which plays the transport's thread.
class FakeConnection : public IWebsocketConnection,
                       public std::enable_shared_from_this<FakeConnection> {
public:
    // Instances must be owned by a shared_ptr, as createConnection does it, because reporting an
    // event calls shared_from_this, which throws bad_weak_ptr without an owner.
    explicit FakeConnection(std::string url) : url(std::move(url)) {}

    void open() { call(openHandler_); }
    void fail(boost::system::error_code error, uint16_t closeCode = 1006);
    void closeWith(uint16_t closeCode, std::string reason, boost::system::error_code error = {});
    // Separate from closeWith, so that a test can look at the session between the close and the
    // end of the connection.
    void terminate() { call(terminateHandler_); }
    void receive(const std::string& payload);

    std::vector<std::string> sent() const;
    std::vector<uint16_t> closes() const;

    bool isSecure() const override { return false; }
    void setOpenHandler(ConnectionHandler handler) override { openHandler_ = std::move(handler); }
    void setCloseHandler(ConnectionHandler handler) override { closeHandler_ = std::move(handler); }
    void setFailHandler(ConnectionHandler handler) override { failHandler_ = std::move(handler); }
    void setMessageHandler(MessageHandler handler) override { messageHandler_ = std::move(handler); }
    void setTerminateHandler(ConnectionHandler handler) override { terminateHandler_ = std::move(handler); }
    void send(const void* data, size_t length, int opcode) override;
    void close(uint16_t code, const std::string& reason) override;
    void appendHeader(const std::string&, const std::string&) override {}
    boost::system::error_code getErrorCode() const override { return error_; }
    uint16_t getCloseCode() const override { return closeCode_; }
    const std::string& getCloseReason() const override { return closeReason_; }
    void setProxy(const std::string& uri) override;
    void setProxyBasicAuth(const std::string& user, const std::string& password) override;

    const std::string url;
    bool refuseSend = false;
    bool refuseProxy = false;
    std::string proxyUri;
    std::string proxyUser;
    std::string proxyPassword;

private:
    void call(const ConnectionHandler& handler);

    // Guards sent_ and closes_, which the session may fill on one thread while the test reads them
    // on another. The handlers and the error fields are not covered, so set those up before a
    // second thread reports events.
    mutable std::mutex mutex_;
    std::vector<std::string> sent_;
    std::vector<uint16_t> closes_;
    ConnectionHandler openHandler_, closeHandler_, failHandler_, terminateHandler_;
    MessageHandler messageHandler_;
    boost::system::error_code error_;
    // 1006 is the websocket code for a connection that ended without a close frame, so it is what
    // the session reads until a test reports something else.
    uint16_t closeCode_ = 1006;
    std::string closeReason_;
};

class FakeCore : public IWebSocketClientCore {
public:
    std::shared_ptr<IWebsocketConnection> createConnection(const std::string& url) override;
    void connect(const std::shared_ptr<IWebsocketConnection>& connection) override;
    void setUserAgent(const std::string&) override {}

    // The connections made so far, the newest last.
    std::vector<std::shared_ptr<FakeConnection>> made;
    // Holds the connections whose start was accepted. When refuseStart throws, the connection is
    // in made but not here.
    std::vector<std::shared_ptr<IWebsocketConnection>> started;
    // What createConnection and connect throw, when set.
    std::function<void()> refuseCreate;
    // These hooks run in place of nothing: if one returns without throwing, the call goes on as
    // usual.
    std::function<void()> refuseStart;
    // Connections made from now on refuse setProxy.
    bool refuseProxy = false;
};

}  // namespace session_tests
