#pragma once

#include "testing/LivePeer.h"
#include "testing/TestCertificates.h"
#include "testing/TestCores.h"
#include "transport/IWebSocketClientCore.h"

#include <boost/system/error_code.hpp>

#include <memory>
#include <ostream>
#include <string>

namespace transport_tests {

using ostra::testing::overWinHttp;
using ostra::testing::testCore;

// Waits until the peer's newest connection has ended; answers the close code it saw.
inline double closeCodeSeenBy(ostra::testing::LivePeer& peer)
{
    peer.waitFor("closed");
    const auto reply = peer.command("connections");
    return reply.at("connections").get<picojson::array>().back().get<picojson::object>().at("close_code").get<double>();
}

// An error as category name and value, so that failures print what came.
struct ErrorId {
    std::string category;
    int value;

    static ErrorId of(const boost::system::error_code& error) { return {error.category().name(), error.value()}; }
    bool operator==(const ErrorId& other) const { return category == other.category && value == other.value; }
    bool operator!=(const ErrorId& other) const { return !(*this == other); }
};

inline std::ostream& operator<<(std::ostream& out, const ErrorId& error)
{
    return out << error.category << ":" << error.value;
}

// What each transport reports for the same fault (transport/ERRORS.md).
struct Reports {
    std::string userAgent;
    ErrorId connectFailed;         // TCP connection refused, also the proxy's
    ErrorId transportTimeout;      // the proxy's answer or the TLS handshake
    ErrorId openHandshakeTimeout;  // the upgrade's answer
    ErrorId proxyRefused;          // wrong proxy credentials
    ErrorId tlsRefused;            // chain or host name
    ErrorId upgradeRefused;        // 403
    // An open connection whose TCP connection ends without a close frame,
    // which both report as a close.
    ErrorId reset;
    ErrorId orderlyEnd;
    ErrorId orderlyTlsEnd;
};

inline const Reports& expected()
{
    static const ErrorId winHttpStatus{"ostra.core.network.winHTTP", 2};
    static const Reports websocketpp{"WebSocket++/0.4.0",
                                     {"websocketpp.transport.asio", 3},
                                     {"websocketpp.transport", 9},
                                     {"websocketpp", 22},
                                     {"websocketpp.transport.asio", 4},
                                     {"websocketpp.transport.asio.socket", 8},
                                     {"websocketpp.processor", 20},
                                     {"websocketpp.transport", 2},
                                     // Plain: end of file. TLS without close_notify: OpenSSL 3 reports the
                                     // truncation as a stream error, which 0.8 passes through like a socket error.
                                     {"websocketpp.transport", 7},
                                     {"websocketpp.transport", 2}};
    static const Reports winHttp{"OSTRA-WSClient/1.1 (WinHttp)",
                                 {"system", 12029},
                                 {"system", 12002},
                                 {"system", 12002},
                                 winHttpStatus,
                                 {"system", 12175},
                                 winHttpStatus,
                                 {"system", 12030},
                                 {"system", 12030},
                                 {"system", 12030}};
    return overWinHttp() ? winHttp : websocketpp;
}

}  // namespace transport_tests
