#pragma once

#include <string>

namespace ostra::core::network::utilities::websocketpp {

// Internal knobs of the websocketpp core. The client never sets them: it
// trusts the system's store and keeps the library's time limits. Tests use
// them to trust their own CA and to wait less.
struct CoreSettings {
    // PEM certificates to trust instead of the system's store; empty for the store.
    std::string trustAnchorsPem;
    // Milliseconds; 0 keeps the library's 5000.
    long openHandshakeTimeout = 0;
    long closeHandshakeTimeout = 0;
    long proxyTimeout = 0;
};

}  // namespace ostra::core::network::utilities::websocketpp
