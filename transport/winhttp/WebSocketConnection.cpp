#include "transport/winhttp/WebSocketConnection.h"

#include "common/Log.h"
#include "transport/winhttp/AuthScheme.h"
#include "transport/winhttp/ErrorCategory.h"
#include "transport/winhttp/Text.h"

#include <boost/system/system_error.hpp>

#include <exception>

namespace ostra::core::network::utilities::winHTTP {
namespace {

namespace api = ostra::core::platform::winhttp;

constexpr std::uint32_t kReceiveBufferSize = 131072;
constexpr std::uint16_t kGoingAway = 1001;
constexpr std::uint16_t kMessageTooBig = 1009;
// The media foundation's "unsupported scheme", as the original reports it.
constexpr int kUnsupportedScheme = static_cast<int>(0xC00D36C3);

[[noreturn]] void throwSystemError(std::uint32_t error)
{
    throw boost::system::system_error(static_cast<int>(error), boost::system::system_category());
}

[[noreturn]] void throwLastError()
{
    throwSystemError(api::GetLastError());
}

void check(bool succeeded)
{
    if (!succeeded) {
        throwLastError();
    }
}

[[noreturn]] void throwInvalidStatus()
{
    throw boost::system::system_error(error::make_error_code(error::invalid_http_status));
}

template <typename Handler, typename... Args>
void call(const Handler& handler, const Args&... args) noexcept
{
    try {
        handler(args...);
    } catch (const std::exception& e) {
        utils::logError("[WebSocketConnection] a handler threw: {0}", e.what());
    } catch (...) {
        utils::logError("[WebSocketConnection] a handler threw");
    }
}

void closeQuietly(api::HINTERNET handle)
{
    if (handle) {
        api::WinHttpCloseHandle(handle);
    }
}

}  // namespace

std::shared_ptr<WebSocketConnection> WebSocketConnection::createInstance(HINTERNET session, const std::string& url)
{
    std::shared_ptr<WebSocketConnection> connection(new WebSocketConnection(session));
    std::u16string wide = toWide(url);
    if (wide.compare(0, 3, u"ws:") == 0) {
        wide.replace(0, 3, u"http:");
    } else if (wide.compare(0, 4, u"wss:") == 0) {
        wide.replace(0, 4, u"https:");
    }
    api::UrlComponents parts;
    check(api::WinHttpCrackUrl(wide.c_str(), static_cast<std::uint32_t>(wide.size()), 0, &parts));
    if (parts.scheme != api::INTERNET_SCHEME_HTTP && parts.scheme != api::INTERNET_SCHEME_HTTPS) {
        throw boost::system::system_error(kUnsupportedScheme, boost::system::system_category());
    }
    connection->secure_ = parts.scheme == api::INTERNET_SCHEME_HTTPS;
    const std::u16string host(parts.hostName, parts.hostNameLength);
    const std::u16string target = std::u16string(parts.urlPath, parts.urlPathLength) +
                                  std::u16string(parts.extraInfo, parts.extraInfoLength);

    connection->connectHandle_ = api::WinHttpConnect(session, host.c_str(), parts.port, 0);
    check(connection->connectHandle_ != nullptr);
    connection->listenTo(connection->connectHandle_);
    connection->requestHandle_ =
        api::WinHttpOpenRequest(connection->connectHandle_, u"GET", target.c_str(), nullptr, nullptr, nullptr,
                                connection->secure_ ? api::WINHTTP_FLAG_SECURE : 0);
    check(connection->requestHandle_ != nullptr);
    check(api::WinHttpSetOption(connection->requestHandle_, api::WINHTTP_OPTION_UPGRADE_TO_WEB_SOCKET, nullptr, 0));
    connection->listenTo(connection->requestHandle_);
    // The owner's share, which the handlers get too: when it goes, nobody
    // hears of the connection any more.
    std::shared_ptr<WebSocketConnection> owned(connection.get(), [connection](WebSocketConnection*) mutable {
        connection->released();
        connection.reset();
    });
    connection->owned_ = owned;
    return owned;
}

void WebSocketConnection::released() noexcept
{
    reports_.abandon();
    try {
        if (webSocketHandle() && !ended_) {
            closeLocally(kGoingAway, "", kGoingAway);
        }
    } catch (const std::exception& e) {
        utils::logError("[WebSocketConnection] could not close a released connection: {0}", e.what());
    }
}

template <typename Handler, typename... Args>
void WebSocketConnection::notify(const Handler& handler, const Args&... args)
{
    // A copy, since a handler may replace itself while it runs.
    const Handler copy = handler;
    if (!copy || reports_.isAbandoned()) {
        return;
    }
    if (auto owned = owned_.lock()) {
        call(copy, std::shared_ptr<IWebsocketConnection>(std::move(owned)), args...);
    }
}

WebSocketConnection::WebSocketConnection(HINTERNET session) : session_(session), receiveBuffer_(kReceiveBufferSize) {}

WebSocketConnection::~WebSocketConnection()
{
    // Only a connection never connected (or cleaned up) gets here: nothing
    // runs on its handles, and without a callback nothing reaches it.
    for (HINTERNET handle : {requestHandle_, webSocketHandle_, connectHandle_}) {
        if (handle) {
            api::WinHttpSetStatusCallback(handle, nullptr, 0, 0);
            api::WinHttpCloseHandle(handle);
        }
    }
}

void WebSocketConnection::listenTo(HINTERNET handle)
{
    const auto context = reinterpret_cast<std::uintptr_t>(this);
    check(api::WinHttpSetOption(handle, api::WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof(context)));
    ++openHandles_;
    api::WinHttpSetStatusCallback(handle, &WebSocketConnection::statusCallback,
                                  api::WINHTTP_CALLBACK_FLAG_ALL_NOTIFICATIONS, 0);
}

void WebSocketConnection::send(const void* data, size_t length, int opcode)
{
    if (opcode != 1 && opcode != 2) {
        throwSystemError(api::ERROR_INVALID_PARAMETER);
    }
    const auto type = opcode == 1 ? api::WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE
                                  : api::WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE;
    std::lock_guard<std::mutex> lock(handlesMutex_);
    if (!webSocketHandle_ || ended_) {
        throwSystemError(api::ERROR_INVALID_OPERATION);
    }
    // WinHTTP writes from the buffer after the call has returned.
    unwritten_.emplace_back(static_cast<const char*>(data), length);
    const std::string& kept = unwritten_.back();
    const std::uint32_t result =
        api::WinHttpWebSocketSend(webSocketHandle_, type, kept.data(), static_cast<std::uint32_t>(kept.size()));
    if (result != 0) {
        unwritten_.pop_back();
        throwSystemError(result);
    }
}

void WebSocketConnection::close(uint16_t code, const std::string& reason)
{
    closeLocally(code, reason, 1000);
}

void WebSocketConnection::closeLocally(uint16_t code, const std::string& reason, uint16_t reportedCode)
{
    std::uint32_t result;
    {
        std::lock_guard<std::mutex> lock(handlesMutex_);
        // Not open (yet, or any more): nothing to close. Ended before the
        // close goes out, so that a send refused after it cannot fail the
        // connection first.
        if (!webSocketHandle_ || !beginEnd()) {
            throwSystemError(api::ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
        }
        result = api::WinHttpWebSocketClose(webSocketHandle_, code, reason.data(),
                                            static_cast<std::uint32_t>(reason.size()));
    }
    if (result != 0) {
        failWith({static_cast<int>(result), boost::system::system_category()});
        return;
    }
    closeReason_ = reason;
    closeCode_ = reportedCode;
    endWith(End::closed);
}

void WebSocketConnection::appendHeader(const std::string& key, const std::string& value)
{
    const std::u16string line = toWide(key) + u": " + toWide(value);
    std::lock_guard<std::mutex> lock(handlesMutex_);
    check(api::WinHttpAddRequestHeaders(requestHandle_, line.c_str(), static_cast<std::uint32_t>(-1),
                                        api::WINHTTP_ADDREQ_FLAG_ADD));
}

void WebSocketConnection::setProxy(const std::string& uri)
{
    // On this request alone: a proxy on the session would reach every later
    // connection of the core too.
    const std::u16string proxy = toWide(uri);
    const api::ProxyInfo info{api::WINHTTP_ACCESS_TYPE_NAMED_PROXY, proxy.c_str(), u""};
    std::lock_guard<std::mutex> lock(handlesMutex_);
    check(api::WinHttpSetOption(requestHandle_, api::WINHTTP_OPTION_PROXY, &info, sizeof(info)));
}

void WebSocketConnection::setProxyBasicAuth(const std::string& user, const std::string& password)
{
    proxyUser_ = toWide(user);
    proxyPassword_ = toWide(password);
    std::lock_guard<std::mutex> lock(handlesMutex_);
    check(api::WinHttpSetCredentials(requestHandle_, api::WINHTTP_AUTH_TARGET_PROXY, api::WINHTTP_AUTH_SCHEME_BASIC,
                                     proxyUser_.c_str(), proxyPassword_.c_str(), nullptr));
}

void WebSocketConnection::sendRequest(HINTERNET session)
{
    if (session != session_ || sent_.exchange(true)) {
        throwSystemError(api::ERROR_INVALID_OPERATION);
    }
    std::lock_guard<std::mutex> lock(handlesMutex_);
    keepAlive_ = shared_from_this();
    if (!api::WinHttpSendRequest(requestHandle_, nullptr, 0, nullptr, 0, 0, 0)) {
        const std::uint32_t error = api::GetLastError();
        keepAlive_.reset();
        if (error != 0) {
            throwSystemError(error);
        }
    }
}

void WebSocketConnection::statusCallback(HINTERNET handle, std::uintptr_t context, std::uint32_t status,
                                         void* information, std::uint32_t)
{
    reinterpret_cast<WebSocketConnection*>(context)->onStatus(handle, status, information);
}

void WebSocketConnection::onStatus(HINTERNET handle, std::uint32_t status, void* information)
{
    if (status == api::WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING) {
        onHandleClosing();
        return;
    }
    const auto* result = static_cast<const api::AsyncResult*>(information);
    const bool upgraded = handle == upgradedHandle_;
    if (status == api::WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE) {
        // Writes complete in order; a send that fails may be reported before
        // the one being written, and is left to go with the connection (after
        // a failure nothing is written any more).
        std::lock_guard<std::mutex> lock(handlesMutex_);
        unwritten_.pop_front();
    }
    if (ended_) {
        return;  // after clean-up nothing more is reported
    }
    try {
        switch (status) {
        case api::WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
            if (!api::WinHttpReceiveResponse(requestHandle_, nullptr)) {
                if (api::GetLastError() != api::ERROR_WINHTTP_RESEND_REQUEST) {
                    throwLastError();
                }
                resend();
            }
            break;
        case api::WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE: onHeadersAvailable(); break;
        case api::WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
            onReadComplete(*static_cast<const api::WebSocketStatus*>(information));
            break;
        case api::WINHTTP_CALLBACK_STATUS_REQUEST_ERROR: onRequestError(upgraded, *result); break;
        default: break;
        }
    } catch (const boost::system::system_error& e) {
        fail(e.code());
    }
}

void WebSocketConnection::resend()
{
    check(api::WinHttpSendRequest(requestHandle_, nullptr, 0, nullptr, 0, 0, 0));
}

void WebSocketConnection::onHeadersAvailable()
{
    std::uint32_t status = 0;
    std::uint32_t size = sizeof(status);
    check(api::WinHttpQueryHeaders(requestHandle_, api::WINHTTP_QUERY_STATUS_CODE | api::WINHTTP_QUERY_FLAG_NUMBER,
                                   nullptr, &status, &size, nullptr));
    switch (status) {
    case 101: onUpgraded(); break;
    case 401:
    case 407: onAuthenticationAsked(status); break;
    default: throwInvalidStatus();
    }
}

void WebSocketConnection::onUpgraded()
{
    HINTERNET webSocket = api::WinHttpWebSocketCompleteUpgrade(requestHandle_, 0);
    check(webSocket != nullptr);
    HINTERNET request;
    {
        std::lock_guard<std::mutex> lock(handlesMutex_);
        request = std::exchange(requestHandle_, nullptr);
        webSocketHandle_ = webSocket;
    }
    api::WinHttpCloseHandle(request);
    upgradedHandle_ = webSocket;
    listenTo(webSocket);
    if (reports_.isAbandoned()) {
        closeLocally(kGoingAway, "", kGoingAway);
        return;
    }
    report([this] {
        opened_ = true;
        notify(openHandler_);
    });
    if (!ended_) {
        receive();
    }
}

void WebSocketConnection::onAuthenticationAsked(std::uint32_t status)
{
    bool& tried = status == 401 ? serverAuthTried_ : proxyAuthTried_;
    if (tried) {
        throwInvalidStatus();
    }
    tried = true;
    std::uint32_t supported = 0;
    std::uint32_t first = 0;
    std::uint32_t target = 0;
    check(api::WinHttpQueryAuthSchemes(requestHandle_, &supported, &first, &target));
    const std::uint32_t scheme = chooseAuthScheme(supported);
    if (target == api::WINHTTP_AUTH_TARGET_PROXY) {
        check(api::WinHttpSetCredentials(requestHandle_, target, scheme, proxyUser_.c_str(), proxyPassword_.c_str(),
                                         nullptr));
    } else if (takesLogonCredentials(scheme)) {
        check(api::WinHttpSetCredentials(requestHandle_, target, scheme, nullptr, nullptr, nullptr));
    } else {
        // Empty credentials would only be refused again.
        throwInvalidStatus();
    }
    resend();
}

WebSocketConnection::HINTERNET WebSocketConnection::webSocketHandle() const
{
    std::lock_guard<std::mutex> lock(handlesMutex_);
    return webSocketHandle_;
}

void WebSocketConnection::receive()
{
    const std::uint32_t result =
        api::WinHttpWebSocketReceive(webSocketHandle(), receiveBuffer_.data(), kReceiveBufferSize, nullptr, nullptr);
    if (result != 0) {
        throwSystemError(result);
    }
}

void WebSocketConnection::onReadComplete(const api::WebSocketStatus& status)
{
    if (status.bufferType == api::WINHTTP_WEB_SOCKET_CLOSE_BUFFER_TYPE) {
        remoteClose();
        return;
    }
    if (!currentMessage_) {
        currentMessage_ = std::make_shared<Message>();
    }
    if (currentMessage_->payload.size() + status.bytesTransferred > kMaxMessageSize) {
        refuseOversizedMessage();
        return;
    }
    currentMessage_->payload.append(receiveBuffer_.data(), status.bytesTransferred);
    switch (status.bufferType) {
    case api::WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE:
    case api::WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE: {
        currentMessage_->opcode = status.bufferType == api::WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE ? 1 : 2;
        const std::shared_ptr<IMessage> message = std::move(currentMessage_);
        currentMessage_.reset();
        report([this, message] { notify(messageHandler_, message); });
        break;
    }
    default: break;  // a fragment: the message grows
    }
    if (!ended_) {
        receive();
    }
}

void WebSocketConnection::refuseOversizedMessage()
{
    utils::logError("[WebSocketConnection] a message above {0} bytes: closed with 1009",
                    std::to_string(kMaxMessageSize));
    currentMessage_.reset();
    closeLocally(kMessageTooBig, "", kMessageTooBig);
}

void WebSocketConnection::remoteClose()
{
    std::uint16_t code = 0;
    std::uint32_t length = 0;
    const HINTERNET webSocket = webSocketHandle();
    std::uint32_t result = api::WinHttpWebSocketQueryCloseStatus(webSocket, &code, nullptr, 0, &length);
    if (result != 0 && result != api::ERROR_INSUFFICIENT_BUFFER) {
        throwSystemError(result);
    }
    std::string reason(length, '\0');
    result = api::WinHttpWebSocketQueryCloseStatus(webSocket, &code, reason.data(), length, &length);
    if (result != 0) {
        throwSystemError(result);
    }
    if (beginEnd()) {
        closeCode_ = code;
        closeReason_ = std::move(reason);
        endWith(End::closed);
    }
}

void WebSocketConnection::onRequestError(bool upgraded, const api::AsyncResult& result)
{
    const std::uint32_t error = result.error;
    bool fails = error != 0;
    if (upgraded && (result.result == api::WINHTTP_WEB_SOCKET_RECEIVE_OPERATION ||
                     result.result == api::WINHTTP_WEB_SOCKET_CLOSE_OPERATION)) {
        // Cancelled: its handle was closed.
        fails = error != 0 && error != api::ERROR_WINHTTP_OPERATION_CANCELLED;
    }
    if (fails) {
        fail({static_cast<int>(error), boost::system::system_category()});
    }
}

void WebSocketConnection::onHandleClosing()
{
    if (--openHandles_ > 0 || !ended_) {
        return;
    }
    std::shared_ptr<WebSocketConnection> last;
    {
        std::lock_guard<std::mutex> lock(handlesMutex_);
        last = std::move(keepAlive_);
    }
    // last goes when this callback returns: WinHTTP has nothing more for it.
}

bool WebSocketConnection::beginEnd()
{
    return !ended_.exchange(true);
}

void WebSocketConnection::fail(const boost::system::error_code& error)
{
    if (beginEnd()) {
        failWith(error);
    }
}

void WebSocketConnection::failWith(const boost::system::error_code& error)
{
    errorCode_ = error;
    closeCode_ = 1006;
    closeReason_.clear();
    endWith(End::failed);
}

void WebSocketConnection::report(std::function<void()> report)
{
    const auto self = shared_from_this();  // the sequence runs inside it
    reports_.report(std::move(report));
}

void WebSocketConnection::endWith(End end)
{
    const auto self = shared_from_this();
    reports_.end([this, end] {
        // Once open was reported a failure is an abnormal close, its error
        // kept, as on websocketpp: the handler tells a connection that never
        // stood from one that dropped.
        notify(end == End::failed && !opened_ ? failHandler_ : closeHandler_);
        cleanUp();
    });
}

void WebSocketConnection::cleanUp()
{
    HINTERNET request;
    HINTERNET webSocket;
    HINTERNET connect;
    {
        std::lock_guard<std::mutex> lock(handlesMutex_);
        request = std::exchange(requestHandle_, nullptr);
        webSocket = std::exchange(webSocketHandle_, nullptr);
        connect = std::exchange(connectHandle_, nullptr);
    }
    const auto self = shared_from_this();  // the terminate handler may let go of it
    closeQuietly(request);
    closeQuietly(webSocket);
    closeQuietly(connect);
    notify(terminateHandler_);
}

}  // namespace ostra::core::network::utilities::winHTTP
