#pragma once

#include "transport/IWebSocketClientCore.h"
#include "transport/IWebsocketConnection.h"

#include <memory>
#include <string>

namespace ostra::testing {

// A transport that goes nowhere: connections swallow what is sent, and the
// caller reports open and terminate by hand. For fuzzing and benchmarks of
// the session, where no socket may get in the way.
class SilentConnection : public ostra::core::network::utilities::IWebsocketConnection,
                         public std::enable_shared_from_this<SilentConnection> {
public:
    void reportOpen() { openHandler_(shared_from_this()); }
    void reportTerminate() { terminateHandler_(shared_from_this()); }

    bool isSecure() const override { return false; }
    void setOpenHandler(ConnectionHandler handler) override { openHandler_ = std::move(handler); }
    void setCloseHandler(ConnectionHandler) override {}
    void setFailHandler(ConnectionHandler) override {}
    void setMessageHandler(MessageHandler) override {}
    void setTerminateHandler(ConnectionHandler handler) override { terminateHandler_ = std::move(handler); }
    // Keeps only the last text, for benchmarks that check what went out.
    void send(const void* data, size_t length, int) override
    {
        lastSent.assign(static_cast<const char*>(data), length);
    }
    void close(uint16_t, const std::string&) override {}
    void appendHeader(const std::string&, const std::string&) override {}
    boost::system::error_code getErrorCode() const override { return {}; }
    uint16_t getCloseCode() const override { return 1006; }
    const std::string& getCloseReason() const override { return closeReason_; }
    void setProxy(const std::string&) override {}
    void setProxyBasicAuth(const std::string&, const std::string&) override {}

    std::string lastSent;

private:
    ConnectionHandler openHandler_;
    ConnectionHandler terminateHandler_;
    std::string closeReason_;
};

class SilentCore : public ostra::core::network::utilities::IWebSocketClientCore {
public:
    std::shared_ptr<ostra::core::network::utilities::IWebsocketConnection> createConnection(
        const std::string&) override
    {
        last = std::make_shared<SilentConnection>();
        return last;
    }
    void connect(const std::shared_ptr<ostra::core::network::utilities::IWebsocketConnection>&) override {}
    void setUserAgent(const std::string&) override {}

    // The connection made last.
    std::shared_ptr<SilentConnection> last;
};

}  // namespace ostra::testing
