// The websocketpp core without a peer: URL and opcode checks, life cycle.
#include "transport/IWebsocketConnection.h"
#include "transport/WebSocketClient.h"
#include "transport/websocketpp/ErrorCategories.h"
#include "transport/websocketpp/WebSocketClientCore.h"

#include <boost/system/system_error.hpp>
#include <gtest/gtest.h>

namespace {

using namespace ostra::core::network::utilities;
namespace wspp = ostra::core::network::utilities::websocketpp;

boost::system::error_code thrownBy(const std::function<void()>& action)
{
    try {
        action();
    } catch (const boost::system::system_error& e) {
        return e.code();
    }
    return {};
}

class UrlRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(UrlRefused, WithTheInvalidUriError)
{
    WebSocketClient client;
    const auto error = thrownBy([&] { client.createConnection(GetParam()); });
    EXPECT_EQ(&error.category(), &wspp::libraryErrorCategory());
    EXPECT_EQ(error.value(), 6);
}

INSTANTIATE_TEST_SUITE_P(Transport, UrlRefused,
                         ::testing::Values("http://127.0.0.1:1/", "https://localhost/", "ftp://x/", "not a uri", "",
                                           "ws://", "ws://host:99999/"));

TEST(Connection, SchemeDecidesSecure)
{
    WebSocketClient client;
    EXPECT_FALSE(client.createConnection("ws://127.0.0.1:1/")->isSecure());
    EXPECT_TRUE(client.createConnection("wss://localhost:1/path?q=1")->isSecure());
}

TEST(Connection, OpcodesFrom16AreRefusedBeforeTheLibrary)
{
    WebSocketClient client;
    const auto connection = client.createConnection("ws://127.0.0.1:1/");
    for (int opcode : {16, -1, 255}) {
        const char data[] = "x";
        const auto error = thrownBy([&] { connection->send(data, 1, opcode); });
        EXPECT_EQ(&error.category(), &wspp::processorErrorCategory()) << opcode;
        EXPECT_EQ(error.value(), 7) << opcode;
    }
}

TEST(Connection, SendBeforeOpenThrows)
{
    WebSocketClient client;
    const auto connection = client.createConnection("ws://127.0.0.1:1/");
    EXPECT_TRUE(thrownBy([&] { connection->send("x", 1, 1); }));
}

TEST(Connection, BeforeAnyFrameTheCloseCodeIsAbnormal)
{
    WebSocketClient client;
    const auto connection = client.createConnection("ws://127.0.0.1:1/");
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
    first.connect(connection);
    EXPECT_TRUE(thrownBy([&] { first.connect(connection); }));
}

TEST(Core, WithoutConnectionsStopsOnDestruction)
{
    for (int i = 0; i < 5; ++i) {
        auto core = wspp::WebSocketClientCore::createInstance();
        core.reset();
    }
}

TEST(Core, ConnectionMayOutliveItsCore)
{
    std::shared_ptr<IWebsocketConnection> connection;
    {
        WebSocketClient client;
        connection = client.createConnection("wss://localhost:1/");
        client.connect(connection);
    }
    EXPECT_TRUE(connection->isSecure());
    connection.reset();
}

}  // namespace
