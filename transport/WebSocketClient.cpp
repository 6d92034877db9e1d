#include "transport/WebSocketClient.h"

#include "transport/TransportChoice.h"
#include "transport/winhttp/Availability.h"
#include "transport/winhttp/WebSocketClientCore.h"

#include <utility>

namespace ostra::core::network::utilities {
namespace {

std::shared_ptr<IWebSocketClientCore> chosenCore()
{
    if (winHTTP::isWinHttpWebSocketAvailable()) {
        return winHTTP::WebSocketClientCore::createInstance();
    }
    return createFallbackCore({});
}

}  // namespace

// isWindows81OrGreater() answers false here, so the choice falls on the
// fallback transport: websocketpp, unless a test suite switched it.
WebSocketClient::WebSocketClient() : core_(chosenCore()) {}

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
