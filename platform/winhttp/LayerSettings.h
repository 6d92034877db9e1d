#pragma once

#include "platform/winhttp/WinHttp.h"

#include <string>

namespace ostra::core::platform::winhttp {

// What this layer takes from the system elsewhere: the trust store and the
// time limits. Production keeps the defaults; tests trust their own CA and
// wait less.
struct LayerSettings {
    // PEM certificates to trust instead of the system's store; empty for the store.
    std::string trustAnchorsPem;
    // Milliseconds: name resolution, TCP connection, proxy tunnel and TLS handshake together.
    long connectTimeout = 60000;
    // Milliseconds: the answer to the upgrade request, and a closing handshake.
    long receiveTimeout = 30000;
};

// For requests opened from the session afterwards.
bool setLayerSettings(HINTERNET session, const LayerSettings& settings);

}  // namespace ostra::core::platform::winhttp
