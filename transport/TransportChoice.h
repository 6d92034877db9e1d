#pragma once

#include "transport/IWebSocketClientCore.h"
#include "transport/websocketpp/CoreSettings.h"

#include <memory>

namespace ostra::core::network::utilities {

// Internal: the transport that WebSocketClient takes where WinHTTP's own
// WebSocket functions are not loaded (always, on this platform). Production
// never changes it from websocketpp; the transport and session suites run
// once over each, the WinHTTP one over the platform's own layer.
enum class FallbackTransport { websocketpp, winHttpLayer };

void setFallbackTransport(FallbackTransport transport);
FallbackTransport fallbackTransport();
// A core of the fallback transport with the given settings.
std::shared_ptr<IWebSocketClientCore> createFallbackCore(const websocketpp::CoreSettings& settings);

}  // namespace ostra::core::network::utilities
