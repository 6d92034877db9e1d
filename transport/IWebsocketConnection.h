#pragma once

#include <boost/system/error_code.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ostra::core::network::utilities {

class IMessage;

// One WebSocket. Handlers and proxy are set before the owning core connects
// it; afterwards a connection reports: open at most once, any number of
// messages, exactly one of close or fail, then terminate, last. Fail means
// that it never opened: once open, every end is a close. The handlers
// run on the transport's thread. Errors of the operations are thrown as
// boost::system::system_error. See transport/ERRORS.md for what
// getErrorCode() tells after a failure or a close.
class IWebsocketConnection {
public:
    using ConnectionHandler = std::function<void(const std::shared_ptr<IWebsocketConnection>&)>;
    using MessageHandler = std::function<void(const std::shared_ptr<IWebsocketConnection>&,
                                              const std::shared_ptr<IMessage>&)>;

    virtual ~IWebsocketConnection() = default;
    // True for a TLS ("wss") connection.
    virtual bool isSecure() const = 0;
    virtual void setOpenHandler(ConnectionHandler handler) = 0;
    virtual void setCloseHandler(ConnectionHandler handler) = 0;
    virtual void setFailHandler(ConnectionHandler handler) = 0;
    virtual void setMessageHandler(MessageHandler handler) = 0;
    virtual void setTerminateHandler(ConnectionHandler handler) = 0;
    // One whole message; the data may go once this returns. Any thread.
    virtual void send(const void* data, size_t length, int opcode) = 0;
    virtual void close(uint16_t code, const std::string& reason) = 0;
    // Adds "key: value" to the opening handshake request.
    virtual void appendHeader(const std::string& key, const std::string& value) = 0;
    virtual boost::system::error_code getErrorCode() const = 0;
    // 1006 until the server's close frame arrives.
    virtual uint16_t getCloseCode() const = 0;
    virtual const std::string& getCloseReason() const = 0;
    // "http://host:port" of an HTTP proxy to tunnel through with CONNECT.
    virtual void setProxy(const std::string& uri) = 0;
    virtual void setProxyBasicAuth(const std::string& user, const std::string& password) = 0;
};

}  // namespace ostra::core::network::utilities
