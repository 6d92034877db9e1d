#pragma once

#include "testing/LivePeer.h"
#include "testing/TestCertificates.h"
#include "transport/IWebSocketClientCore.h"
#include "transport/TransportChoice.h"
#include "transport/websocketpp/CoreSettings.h"
#include "transport/websocketpp/ErrorCategories.h"
#include "transport/websocketpp/WebSocketClientCore.h"

#include <boost/system/error_code.hpp>

#include <memory>
#include <ostream>
#include <string>

namespace transport_tests {

namespace wspp = ostra::core::network::utilities::websocketpp;

// A core that trusts the tests' CA; time limits in milliseconds, 0 for the library's.
inline std::shared_ptr<ostra::core::network::utilities::IWebSocketClientCore> testCore(long openHandshake = 0,
                                                                                       long proxy = 0)
{
    wspp::CoreSettings settings;
    settings.trustAnchorsPem = ostra::testing::TestCertificates::shared().caPem();
    settings.openHandshakeTimeout = openHandshake;
    settings.proxyTimeout = proxy;
    return ostra::core::network::utilities::createFallbackCore(settings);
}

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

inline const ErrorId kConnectFailed{"websocketpp.transport.asio", 3};
inline const ErrorId kTransportTimeout{"websocketpp.transport", 9};
inline const ErrorId kSocketError{"websocketpp.transport", 2};
inline const ErrorId kProxyRefused{"websocketpp.transport.asio", 4};
inline const ErrorId kOpenHandshakeTimeout{"websocketpp", 22};

}  // namespace transport_tests
