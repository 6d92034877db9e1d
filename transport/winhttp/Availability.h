#pragma once

namespace ostra::core::network::utilities::winHTTP {

// Windows 8.1 or later, with winhttp.dll already loaded by the process and
// exporting the WebSocket functions. It never loads the module itself.
bool isWinHttpWebSocketAvailable();

}  // namespace ostra::core::network::utilities::winHTTP
