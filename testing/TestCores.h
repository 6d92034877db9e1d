#pragma once

#include "transport/IWebSocketClientCore.h"

#include <memory>

namespace ostra::testing {

// Whether the suite runs over the WinHTTP transport (on the platform's layer)
// rather than websocketpp: "--transport=winhttp".
bool overWinHttp();

// A core of the suite's transport that trusts the tests' CA; time limits in
// milliseconds, 0 for the transport's own. The WinHTTP layer takes the proxy's
// limit for all of connecting, and 5 s unless told, as websocketpp's fixed
// TLS handshake limit.
std::shared_ptr<ostra::core::network::utilities::IWebSocketClientCore> testCore(long openHandshake = 0,
                                                                               long proxy = 0);

}  // namespace ostra::testing
