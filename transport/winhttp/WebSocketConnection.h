#pragma once

#include "platform/winhttp/WinHttp.h"
#include "transport/IWebsocketConnection.h"
#include "transport/winhttp/Message.h"
#include "transport/winhttp/ReportSequence.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ostra::core::network::utilities::winHTTP {

// One WebSocket on WinHTTP: the upgrade request, then the WebSocket handle.
// It moves from state to state in WinHTTP's status callback, on WinHTTP's
// threads. Once connected it keeps itself alive until WinHTTP has reported
// the closing of its last handle, so no callback outlives it. When its owner
// lets go of it, no handler runs any more once that has returned, and an
// open connection is closed as going away (1001), one still opening when it
// opens. Its handlers run one at a time, on whichever thread: a close() that
// meets a handler running on another thread leaves its close and terminate
// to that thread, after the handler, and returns at once (that handler may
// be waiting for the closing thread); otherwise they are reported before
// close() returns, also from within a handler.
class WebSocketConnection final : public IWebsocketConnection,
                                  public std::enable_shared_from_this<WebSocketConnection> {
public:
    using HINTERNET = platform::winhttp::HINTERNET;

    // Throws boost::system::system_error for a URL it cannot open.
    static std::shared_ptr<WebSocketConnection> createInstance(HINTERNET session, const std::string& url);
    ~WebSocketConnection() override;

    WebSocketConnection(const WebSocketConnection&) = delete;
    WebSocketConnection& operator=(const WebSocketConnection&) = delete;

    bool isSecure() const override { return secure_; }
    void setOpenHandler(ConnectionHandler handler) override { openHandler_ = std::move(handler); }
    void setCloseHandler(ConnectionHandler handler) override { closeHandler_ = std::move(handler); }
    void setFailHandler(ConnectionHandler handler) override { failHandler_ = std::move(handler); }
    void setMessageHandler(MessageHandler handler) override { messageHandler_ = std::move(handler); }
    void setTerminateHandler(ConnectionHandler handler) override { terminateHandler_ = std::move(handler); }
    void send(const void* data, size_t length, int opcode) override;
    void close(uint16_t code, const std::string& reason) override;
    void appendHeader(const std::string& key, const std::string& value) override;
    boost::system::error_code getErrorCode() const override { return errorCode_; }
    uint16_t getCloseCode() const override { return closeCode_; }
    const std::string& getCloseReason() const override { return closeReason_; }
    void setProxy(const std::string& uri) override;
    void setProxyBasicAuth(const std::string& user, const std::string& password) override;

    // For the core: sends the upgrade request of a connection of this session, once.
    void sendRequest(HINTERNET session);

    // Messages above this size are refused with a close 1009.
    static constexpr std::size_t kMaxMessageSize = 16 * 1024 * 1024;

private:
    explicit WebSocketConnection(HINTERNET session);

    static void statusCallback(HINTERNET handle, std::uintptr_t context, std::uint32_t status, void* information,
                               std::uint32_t length);
    void onStatus(HINTERNET handle, std::uint32_t status, void* information);
    void onHeadersAvailable();
    void onUpgraded();
    void onAuthenticationAsked(std::uint32_t status);
    void onReadComplete(const platform::winhttp::WebSocketStatus& status);
    void onRequestError(bool upgraded, const platform::winhttp::AsyncResult& result);
    void onHandleClosing();
    HINTERNET webSocketHandle() const;
    void receive();
    void remoteClose();
    void refuseOversizedMessage();
    // A local close; the close handler sees reportedCode.
    void closeLocally(uint16_t code, const std::string& reason, uint16_t reportedCode);
    void resend();
    void listenTo(HINTERNET handle);

    // Who ends the connection: only the first caller reports and cleans up.
    bool beginEnd();
    // The owner has let go: no handler may start any more.
    void released() noexcept;
    // Open and messages: after whatever runs, and not once the connection ends.
    void report(std::function<void()> report);
    void fail(const boost::system::error_code& error);
    // The end's own failure, once beginEnd has been won.
    void failWith(const boost::system::error_code& error);
    enum class End { closed, failed };
    // The close or fail handler, clean-up, then terminate, last.
    void endWith(End end);
    void cleanUp();
    // Calls the handler unless it is unset or the owner has let go.
    template <typename Handler, typename... Args>
    void notify(const Handler& handler, const Args&... args);

    const HINTERNET session_;
    // The handles, and the data of sends that WinHTTP has yet to write,
    // guarded together so that a send never meets a handle being closed.
    mutable std::mutex handlesMutex_;
    HINTERNET connectHandle_ = nullptr;
    HINTERNET requestHandle_ = nullptr;
    HINTERNET webSocketHandle_ = nullptr;
    // Set once on WinHTTP's thread, before the handle reports anything.
    HINTERNET upgradedHandle_ = nullptr;
    std::deque<std::string> unwritten_;
    bool secure_ = false;
    bool serverAuthTried_ = false;
    bool proxyAuthTried_ = false;
    std::vector<char> receiveBuffer_;
    std::shared_ptr<Message> currentMessage_;
    std::string closeReason_;
    uint16_t closeCode_ = 1006;
    boost::system::error_code errorCode_{0, boost::system::system_category()};
    std::u16string proxyUser_;
    std::u16string proxyPassword_;
    ConnectionHandler openHandler_;
    ConnectionHandler closeHandler_;
    ConnectionHandler failHandler_;
    MessageHandler messageHandler_;
    ConnectionHandler terminateHandler_;

    std::atomic<bool> sent_{false};
    std::atomic<bool> ended_{false};
    std::atomic<int> openHandles_{0};
    std::shared_ptr<WebSocketConnection> keepAlive_;
    // The share that createInstance hands out; the handlers get it too, so
    // that they see the very connection that its owner holds.
    std::weak_ptr<WebSocketConnection> owned_;
    ReportSequence reports_;
    // Written by the open report, read by the end, which the sequence runs
    // after it.
    bool opened_ = false;
};

}  // namespace ostra::core::network::utilities::winHTTP
