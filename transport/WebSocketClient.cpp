#include "transport/WebSocketClient.h"

#include "transport/websocketpp/WebSocketClientCore.h"

#include <utility>

namespace ostra::core::network::utilities {

// This build has no WinHTTP transport (and isWindows81OrGreater() answers
// false), so the choice always falls on websocketpp.
WebSocketClient::WebSocketClient() : core_(websocketpp::WebSocketClientCore::createInstance()) {}

WebSocketClient::WebSocketClient(std::shared_ptr<IWebSocketClientCore> core) : core_(std::move(core)) {}

std::shared_ptr<IWebsocketConnection> WebSocketClient::createConnection(const std::string& url)
{
    return core_->createConnection(url);
}

void WebSocketClient::connect(const std::shared_ptr<IWebsocketConnection>& connection)
{
    core_->connect(connection);
}

}  // namespace ostra::core::network::utilities
