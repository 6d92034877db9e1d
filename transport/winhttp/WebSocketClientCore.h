#pragma once

#include "platform/winhttp/WinHttp.h"
#include "transport/IWebSocketClientCore.h"
#include "transport/websocketpp/CoreSettings.h"

#include <memory>
#include <string>

namespace ostra::core::network::utilities::winHTTP {

// The client core on WinHTTP: one asynchronous session. Its connections
// run on WinHTTP's threads and end with their own handles, not with the core.
class WebSocketClientCore final : public IWebSocketClientCore {
public:
    // Throws std::runtime_error where WinHTTP's WebSocket functions are not loaded.
    static std::shared_ptr<IWebSocketClientCore> createInstance();
    // Internal: over this platform's own WinHTTP layer, which the availability
    // test never finds; the tests' trust anchors and time limits (the proxy's
    // limit is the layer's for connecting, the opening handshake's its limit
    // for the answer).
    static std::shared_ptr<IWebSocketClientCore> createOverLayer(const websocketpp::CoreSettings& settings);

    explicit WebSocketClientCore(const websocketpp::CoreSettings& settings);
    ~WebSocketClientCore() override;

    WebSocketClientCore(const WebSocketClientCore&) = delete;
    WebSocketClientCore& operator=(const WebSocketClientCore&) = delete;

    std::shared_ptr<IWebsocketConnection> createConnection(const std::string& url) override;
    void connect(const std::shared_ptr<IWebsocketConnection>& connection) override;
    void setUserAgent(const std::string& userAgent) override;

private:
    platform::winhttp::HINTERNET session_ = nullptr;
};

}  // namespace ostra::core::network::utilities::winHTTP
