// What the host hears when the live server's TCP connection goes under an
// open connection, over each transport: a disconnect, never a connect failure.
#include "FacadeFixture.h"

#include "transport/TransportChoice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace facade_tests {
namespace {

using ostra::testing::ConferenceMode;
using ostra::testing::LivePeer;
namespace utilities = ostra::core::network::utilities;

// The transport that facades made meanwhile take; the suite's own afterwards.
class TransportScope {
public:
    explicit TransportScope(utilities::FallbackTransport transport) : before_(utilities::fallbackTransport())
    {
        utilities::setFallbackTransport(transport);
    }
    ~TransportScope() { utilities::setFallbackTransport(before_); }
    TransportScope(const TransportScope&) = delete;
    TransportScope& operator=(const TransportScope&) = delete;

private:
    const utilities::FallbackTransport before_;
};

struct EndCase {
    const char* name;
    utilities::FallbackTransport transport;
    bool reset;  // else an orderly end (FIN)
    const char* heard;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ConnectionEnd : public ::testing::TestWithParam<EndCase> {
protected:
    LivePeer peer;
    ConferenceMode conference{peer, kDocuments};
};

TEST_P(ConnectionEnd, AfterOpenIsADisconnectThatRenewsTheStorages)
{
    const EndCase& c = GetParam();
    const TransportScope transport(c.transport);
    FacadeHost alice("alice");
    alice.join(peer);
    boost::shared_ptr<IHotDocumentDataStorage> before;
    alice.onUi([&] { before = alice.client->getHotDocumentDataStorage(); });

    peer.dropConnection(c.reset);
    ASSERT_TRUE(alice.journal.waitForStart("disconnect "));
    EXPECT_TRUE(alice.journal.has(std::string("disconnect ") + c.heard));
    for (const auto& entry : alice.journal.entries()) {
        EXPECT_NE(entry.rfind("connectFailed", 0), 0u) << entry;
    }
    alice.onUi([&] { EXPECT_NE(alice.client->getHotDocumentDataStorage(), before); });
    EXPECT_TRUE(alice.journal.allOnUiThread());
}

// websocketpp tells a socket error (700) from an orderly end (600); WinHTTP's
// socket errors are its own, so both are 600 there.
INSTANTIATE_TEST_SUITE_P(
    Facade, ConnectionEnd,
    ::testing::Values(EndCase{"WebsocketppReset", utilities::FallbackTransport::websocketpp, true, "700"},
                      EndCase{"WebsocketppFin", utilities::FallbackTransport::websocketpp, false, "600"},
                      EndCase{"WinHttpReset", utilities::FallbackTransport::winHttpLayer, true, "600"},
                      EndCase{"WinHttpFin", utilities::FallbackTransport::winHttpLayer, false, "600"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace facade_tests
