// The WebSocket handle: one receive at a time, sends and the close queued in
// order, the server's close status.
#include "platform/winhttp/Sockets.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/dispatch.hpp>

#include <cstring>

namespace ostra::core::platform::winhttp {
namespace {

namespace websocket = boost::beast::websocket;

// Text or binary goes by message type alone. Whole messages and fragments both count, since the
// frame's opcode does not depend on whether it ends the message.
bool isText(BufferType type)
{
    return type == WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE || type == WINHTTP_WEB_SOCKET_UTF8_FRAGMENT_BUFFER_TYPE;
}

// Whole means this buffer ends a message. For example, a BINARY_FRAGMENT followed by a
// BINARY_MESSAGE is sent as one binary message in two parts, with the end marked on the second.
bool isWhole(BufferType type)
{
    return type == WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE || type == WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE;
}

// Ends an asynchronous operation as failed. The operation value tells the callback which call it
// was, and otherwise is passed on to errorNumberOf as the number to fall back on.
void reportError(WebSocket& webSocket, std::uintptr_t operation, const boost::system::error_code& error,
                 std::uint32_t otherwise)
{
    // Once the handle is closed, the error is reported as cancelled whatever the stream said.
    AsyncResult result{operation,
                       webSocket.isClosed() ? ERROR_WINHTTP_OPERATION_CANCELLED : errorNumberOf(error, otherwise)};
    webSocket.finish(WINHTTP_CALLBACK_STATUS_REQUEST_ERROR, &result, sizeof(result));
}

// Starts the next send or the close once the one before has ended.
void writeNext(const std::shared_ptr<WebSocket>& webSocket)
{
    // Beast allows one outstanding write per stream, so the writing flag holds back later entries.
    // They stay in the deque until the completion handler calls this function again. Both fields
    // belong to the strand and need no lock.
    if (webSocket->writing || webSocket->out.empty()) {
        return;
    }
    webSocket->writing = true;
    const WebSocket::Out& next = webSocket->out.front();
    // The handler holds a shared_ptr, so the WebSocket outlives the operation even if the caller
    // drops its handle meanwhile.
    auto done = [webSocket](const boost::system::error_code& error, std::size_t = 0) {
        // Copied before pop_front destroys the entry, because its kind, length and type are still
        // needed for the notification below.
        const WebSocket::Out ended = webSocket->out.front();
        webSocket->out.pop_front();
        webSocket->writing = false;
        // Only the end of a close may run closedWhileClosing, as that call also clears the closing
        // flag. It is true when shutDown was put off, and the socket is then closed here instead.
        if (ended.close && webSocket->closedWhileClosing()) {
            closeSocket(webSocket->socket);
        }
        // The next entry starts before this one is reported, so anything sent from the
        // notification lines up behind entries already queued.
        writeNext(webSocket);
        if (error) {
            reportError(*webSocket,
                        ended.close ? WINHTTP_WEB_SOCKET_CLOSE_OPERATION : WINHTTP_WEB_SOCKET_SEND_OPERATION, error,
                        error == websocket::error::closed ? ERROR_INVALID_OPERATION : ERROR_WINHTTP_CONNECTION_ERROR);
        } else if (ended.close) {
            webSocket->finish(WINHTTP_CALLBACK_STATUS_CLOSE_COMPLETE);
        } else {
            // Reports the length and type the caller passed in, not the byte count from Beast.
            WebSocketStatus status{ended.length, ended.type};
            webSocket->finish(WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE, &status, sizeof(status));
        }
    };
    withSocket(webSocket->socket, [&](auto& socket) {
        if (next.close) {
            socket.async_close(next.reason, done);
        } else {
            socket.text(isText(next.type));
            socket.async_write_some(isWhole(next.type), boost::asio::buffer(next.data, next.length), done);
        }
    });
}

std::shared_ptr<WebSocket> webSocketOf(HINTERNET handle)
{
    return findAs<WebSocket>(handle, Handle::Kind::WebSocket);
}

// Common path of send and close. All access to the deque happens on the strand, which keeps the
// entries in order without the mutex.
void queue(const std::shared_ptr<WebSocket>& webSocket, WebSocket::Out out)
{
    webSocket->begin();
    // Inline when called on the strand (from a notification), queued otherwise.
    boost::asio::dispatch(*webSocket->strand, [webSocket, out = std::move(out)] {
        // A close asked for before the handle was closed still goes out.
        if (webSocket->isClosed() && !out.close) {
            reportError(*webSocket, out.close ? WINHTTP_WEB_SOCKET_CLOSE_OPERATION : WINHTTP_WEB_SOCKET_SEND_OPERATION,
                        boost::asio::error::operation_aborted, ERROR_WINHTTP_OPERATION_CANCELLED);
            return;
        }
        webSocket->out.push_back(out);
        writeNext(webSocket);
    });
}

}  // namespace

WebSocket::WebSocket(std::shared_ptr<Handle> connect, Socket socket)
    : Handle(Kind::WebSocket, std::move(connect)), socket(std::move(socket))
{
}

// Puts off closing the socket while a close is queued or being written, so that the close frame
// can still go out. The writeNext handler then finishes the job.
void WebSocket::shutDown()
{
    std::unique_lock<std::mutex> lock(mutex);
    if (closing) {
        shutDownLater = true;
        return;
    }
    // The mutex guards only the flags, so it is released before the socket is touched.
    lock.unlock();
    closeSocket(socket);
}

// Clears closing and reads shutDownLater under one lock. A concurrent shutDown therefore either
// sees closing and leaves the work to this caller, or sees it cleared and closes the socket
// itself.
bool WebSocket::closedWhileClosing()
{
    std::lock_guard<std::mutex> lock(mutex);
    closing = false;
    return shutDownLater;
}

std::uint32_t WinHttpWebSocketSend(HINTERNET handle, BufferType type, const void* buffer, std::uint32_t length)
{
    const auto webSocket = webSocketOf(handle);
    if (!webSocket) {
        return ERROR_INVALID_HANDLE;
    }
    if (type > WINHTTP_WEB_SOCKET_UTF8_FRAGMENT_BUFFER_TYPE || (!buffer && length > 0)) {
        return ERROR_INVALID_PARAMETER;
    }
    // Only the pointer is queued, not the bytes. The caller must keep the buffer alive and
    // unchanged until WRITE_COMPLETE or an error is reported.
    queue(webSocket, WebSocket::Out{false, type, buffer, length, {}});
    return 0;
}

std::uint32_t WinHttpWebSocketClose(HINTERNET handle, std::uint16_t status, const void* reason, std::uint32_t length)
{
    const auto webSocket = webSocketOf(handle);
    if (!webSocket) {
        return ERROR_INVALID_HANDLE;
    }
    // A control frame carries at most 125 bytes and the status code takes 2 of them, which leaves
    // 123 for the reason.
    if (length > 123 || (!reason && length > 0)) {
        return ERROR_INVALID_PARAMETER;
    }
    websocket::close_reason why;
    why.code = status;
    why.reason.assign(static_cast<const char*>(reason), length);
    {
        std::lock_guard<std::mutex> lock(webSocket->mutex);
        if (webSocket->closing) {
            return ERROR_INVALID_OPERATION;
        }
        // Set before queueing, so that closing the handle right after this call already finds the
        // close pending.
        webSocket->closing = true;
    }
    queue(webSocket, WebSocket::Out{true, WINHTTP_WEB_SOCKET_CLOSE_BUFFER_TYPE, nullptr, 0, why});
    return 0;
}

std::uint32_t WinHttpWebSocketReceive(HINTERNET handle, void* buffer, std::uint32_t length, std::uint32_t* bytesRead,
                                      BufferType* type)
{
    const auto webSocket = webSocketOf(handle);
    if (!webSocket) {
        return ERROR_INVALID_HANDLE;
    }
    if (!buffer || length == 0 || bytesRead || type) {
        return ERROR_INVALID_PARAMETER;  // asynchronous: the answer comes with READ_COMPLETE
    }
    {
        std::lock_guard<std::mutex> lock(webSocket->mutex);
        // Refuses a second receive while one is pending, and any receive after the server's close
        // has been seen.
        if (webSocket->receiving || webSocket->received) {
            return ERROR_INVALID_OPERATION;
        }
        webSocket->receiving = true;
        ++webSocket->running;
    }
    boost::asio::dispatch(*webSocket->strand, [webSocket, buffer, length] {
        withSocket(webSocket->socket, [&](auto& socket) {
            socket.async_read_some(
                boost::asio::buffer(buffer, length),
                [webSocket, &socket](const boost::system::error_code& error, std::size_t bytes) {
                    // Starts as a close. The type stays that way when the stream ended with the
                    // server's close, and is replaced below when data arrived.
                    WebSocketStatus status{static_cast<std::uint32_t>(bytes), WINHTTP_WEB_SOCKET_CLOSE_BUFFER_TYPE};
                    {
                        std::lock_guard<std::mutex> lock(webSocket->mutex);
                        // Cleared before the notification, so its handler can ask for the next
                        // receive.
                        webSocket->receiving = false;
                        if (error == websocket::error::closed) {
                            webSocket->received = socket.reason();
                        }
                    }
                    // The server's close is not a failure here: it is reported as READ_COMPLETE
                    // with the close type, and its reason is kept for
                    // WinHttpWebSocketQueryCloseStatus.
                    if (error && error != websocket::error::closed) {
                        reportError(*webSocket, WINHTTP_WEB_SOCKET_RECEIVE_OPERATION, error,
                                    ERROR_WINHTTP_CONNECTION_ERROR);
                        return;
                    }
                    if (!error) {
                        const bool text = socket.got_text();
                        // A message larger than the buffer arrives in pieces. A 10-byte text read
                        // into 4 bytes can give two UTF8_FRAGMENT results of 4 and a UTF8_MESSAGE
                        // of 2.
                        status.bufferType = socket.is_message_done()
                                                ? (text ? WINHTTP_WEB_SOCKET_UTF8_MESSAGE_BUFFER_TYPE
                                                        : WINHTTP_WEB_SOCKET_BINARY_MESSAGE_BUFFER_TYPE)
                                                : (text ? WINHTTP_WEB_SOCKET_UTF8_FRAGMENT_BUFFER_TYPE
                                                        : WINHTTP_WEB_SOCKET_BINARY_FRAGMENT_BUFFER_TYPE);
                    }
                    webSocket->finish(WINHTTP_CALLBACK_STATUS_READ_COMPLETE, &status, sizeof(status));
                });
        });
    });
    return 0;
}

// Answers only after a receive has met the server's close; before that it returns
// ERROR_INVALID_OPERATION.
std::uint32_t WinHttpWebSocketQueryCloseStatus(HINTERNET handle, std::uint16_t* status, void* reason,
                                               std::uint32_t length, std::uint32_t* consumed)
{
    const auto webSocket = webSocketOf(handle);
    if (!webSocket) {
        return ERROR_INVALID_HANDLE;
    }
    if (!status || !consumed || (!reason && length > 0)) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard<std::mutex> lock(webSocket->mutex);
    if (!webSocket->received) {
        return ERROR_INVALID_OPERATION;
    }
    const auto& text = webSocket->received->reason;
    // A close frame without a status is "no status received".
    *status = webSocket->received->code == websocket::close_code::none ? 1005 : webSocket->received->code;
    *consumed = static_cast<std::uint32_t>(text.size());
    // Status and needed size are already set at this point. With the reason "bye" and a length of
    // 2, consumed is 3 and nothing is copied, so the caller can retry with a larger buffer.
    if (length < text.size()) {
        return ERROR_INSUFFICIENT_BUFFER;
    }
    // The reason is copied without a terminating zero; consumed gives its length. An empty reason
    // skips the copy, as the buffer may then be null.
    if (!text.empty()) {
        std::memcpy(reason, text.data(), text.size());
    }
    return 0;
}

}  // namespace ostra::core::platform::winhttp
