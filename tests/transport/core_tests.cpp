// The core without a peer: URL and opcode checks, life cycle.
#include "Support.h"
#include "transport/IWebsocketConnection.h"
#include "transport/WebSocketClient.h"

#include <boost/system/system_error.hpp>
#include <gtest/gtest.h>

namespace {

using namespace ostra::core::network::utilities;
using transport_tests::ErrorId;
using transport_tests::overWinHttp;

// Answers the code of the system_error that action throws, or an empty code when it throws
// nothing. An exception of another type passes through and fails the test.
boost::system::error_code thrownBy(const std::function<void()>& action)
{
    try {
        action();
    } catch (const boost::system::system_error& e) {
        return e.code();
    }
    return {};
}

struct UrlCase {
    const char* url;
    // The category name and value each transport throws; a null name: taken.
    ErrorId websocketpp;
    ErrorId winHttp;
};

// GoogleTest finds this by argument-dependent lookup and prints the URL of a failing case instead
// of the struct's bytes.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << '"' << c.url << '"'; }

class UrlRefused : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlRefused, WithTheTransportsError)
{
    WebSocketClient client;
    const ErrorId& refusal = overWinHttp() ? GetParam().winHttp : GetParam().websocketpp;
    std::shared_ptr<IWebsocketConnection> made;
    const auto error = thrownBy([&] { made = client.createConnection(GetParam().url); });
    // An empty category means that the URL is taken: nothing may be thrown, and a connection must
    // come back.
    if (refusal.category.empty()) {
        EXPECT_FALSE(error) << ErrorId::of(error);
        EXPECT_TRUE(made);
    } else {
        EXPECT_EQ(ErrorId::of(error), refusal);
    }
}

// websocketpp answers this one code for every URL in the table, whereas WinHTTP tells a malformed
// URL from a scheme it does not know.
const ErrorId kInvalidUri{"websocketpp", 6};
const ErrorId kTaken{"", 0};
const ErrorId kInvalidUrl{"system", 12005};
const ErrorId kUnrecognizedScheme{"system", 12006};

// WinHTTP takes "http" and "https" too, and rewrites only "ws:" and "wss:" as written.
INSTANTIATE_TEST_SUITE_P(Transport, UrlRefused,
                         ::testing::Values(UrlCase{"http://127.0.0.1:1/", kInvalidUri, kTaken},
                                           UrlCase{"https://localhost/", kInvalidUri, kTaken},
                                           UrlCase{"ftp://x/", kInvalidUri, kUnrecognizedScheme},
                                           UrlCase{"WS://127.0.0.1:1/", kInvalidUri, kUnrecognizedScheme},
                                           UrlCase{"not a uri", kInvalidUri, kInvalidUrl},
                                           UrlCase{"", kInvalidUri, kInvalidUrl},
                                           UrlCase{"ws://", kInvalidUri, kInvalidUrl},
                                           UrlCase{"ws://host:99999/", kInvalidUri, kInvalidUrl}));

TEST(Connection, SchemeDecidesSecure)
{
    WebSocketClient client;
    // The URLs are only parsed here: connect is never called, so nothing needs to listen on port
    // 1.
    EXPECT_FALSE(client.createConnection("ws://127.0.0.1:1/")->isSecure());
    EXPECT_TRUE(client.createConnection("wss://localhost:1/path?q=1")->isSecure());
}

TEST(Connection, OpcodesOutOfRangeAreRefusedBeforeTheLibrary)
{
    // The connection never opens, so a send would fail in any case. Comparing the exact code shows
    // that the opcode was the reason.
    WebSocketClient client;
    const auto connection = client.createConnection("ws://127.0.0.1:1/");
    // websocketpp refuses opcodes from 16, WinHTTP every one but text and binary.
    const ErrorId refusal = overWinHttp() ? ErrorId{"system", 87} : ErrorId{"websocketpp.processor", 7};
    // A WebSocket opcode has four bits, so 16 is the first value that does not fit. -1 and 255
    // would become the same byte if the value were narrowed before the check.
    for (int opcode : overWinHttp() ? std::vector<int>{0, 3, 9, 16, -1, 255} : std::vector<int>{16, -1, 255}) {
        const char data[] = "x";
        EXPECT_EQ(ErrorId::of(thrownBy([&] { connection->send(data, 1, opcode); })), refusal) << opcode;
    }
}

TEST(Connection, SendBeforeOpenThrows)
{
    WebSocketClient client;
    const auto connection = client.createConnection("ws://127.0.0.1:1/");
    // Opcode 1 is text, which both transports accept, so only the unopened state can make this
    // throw. Which code comes is left open.
    EXPECT_TRUE(thrownBy([&] { connection->send("x", 1, 1); }));
}

TEST(Connection, BeforeAnyFrameTheCloseCodeIsAbnormal)
{
    WebSocketClient client;
    const auto connection = client.createConnection("ws://127.0.0.1:1/");
    // 1006 is the code that the WebSocket protocol reserves for an end without a close frame. It
    // is the starting value here, although no error has been set.
    EXPECT_EQ(connection->getCloseCode(), 1006);
    EXPECT_EQ(connection->getCloseReason(), "");
    EXPECT_FALSE(connection->getErrorCode());
}

TEST(Core, RefusesConnectionsOfAnotherCoreAndSecondConnects)
{
    WebSocketClient first;
    WebSocketClient second;
    const auto connection = first.createConnection("ws://127.0.0.1:1/");
    EXPECT_TRUE(thrownBy([&] { second.connect(connection); }));
    // This must not throw: the refusal by the other client has to leave the connection usable for
    // its own. Only after this does the next connect count as a second one.
    first.connect(connection);
    EXPECT_TRUE(thrownBy([&] { first.connect(connection); }));
}

TEST(Core, WithoutConnectionsStopsOnDestruction)
{
    // There is nothing to compare: the test passes when each reset returns, and a core that failed
    // to stop would hang it. The rounds give a race between start and stop several chances to
    // show.
    for (int i = 0; i < 5; ++i) {
        auto core = transport_tests::testCore();
        core.reset();
    }
}

TEST(Core, ConnectionMayOutliveItsCore)
{
    std::shared_ptr<IWebsocketConnection> connection;
    {
        WebSocketClient client;
        connection = client.createConnection("wss://localhost:1/");
        // The client is destroyed right after this, when the attempt may still be under way.
        client.connect(connection);
    }
    EXPECT_TRUE(connection->isSecure());
    // Drops the test's last reference while the core is already gone, so that the connection's own
    // destruction is part of the test.
    connection.reset();
}

}  // namespace
