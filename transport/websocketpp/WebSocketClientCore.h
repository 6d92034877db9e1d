#pragma once

#include "transport/IWebSocketClientCore.h"
#include "transport/websocketpp/CoreSettings.h"

#include <memory>
#include <string>
#include <thread>

namespace ostra::core::network::utilities::websocketpp {

// The client core on websocketpp over Boost.Asio: one plain and one TLS
// endpoint on one io_service, run by one event-loop thread that starts with
// the core and runs every handler of every connection, one at a time.
class WebSocketClientCore final : public IWebSocketClientCore {
public:
    static std::shared_ptr<IWebSocketClientCore> createInstance();
    // Internal: tests' trust anchors and time limits.
    static std::shared_ptr<IWebSocketClientCore> createInstance(const CoreSettings& settings);

    explicit WebSocketClientCore(const CoreSettings& settings);
    // Stops the event loop and waits for its thread, unless called on it.
    ~WebSocketClientCore() override;

    WebSocketClientCore(const WebSocketClientCore&) = delete;
    WebSocketClientCore& operator=(const WebSocketClientCore&) = delete;

    std::shared_ptr<IWebsocketConnection> createConnection(const std::string& url) override;
    void connect(const std::shared_ptr<IWebsocketConnection>& connection) override;
    void setUserAgent(const std::string& userAgent) override;

private:
    // The io_service and both endpoints, shared with the event-loop thread and
    // with the connections, so that none of them outlives what it runs on.
    struct Loop;

    const CoreSettings settings_;
    const std::shared_ptr<Loop> loop_;
    std::thread thread_;
};

}  // namespace ostra::core::network::utilities::websocketpp
