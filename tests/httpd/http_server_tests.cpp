#include "RawConnection.h"
#include "httpd/HttpServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using httpd_test::RawConnection;
using n7httpd::HttpLimits;
using n7httpd::HttpServer;

// A server on 127.0.0.1 with one route and the given idle time.
struct ServerUnderTest {
    explicit ServerUnderTest(std::chrono::milliseconds idle)
        : server(2, HttpLimits{1024, 1024, idle})
    {
        server.addResource("/ok", [](const n7httpd::HttpRequest&, n7httpd::HttpAnswer& answer) {
            answer.contentType = "text/plain";
            answer.body = "ok";
        });
        server.setEndpoint({boost::asio::ip::make_address("127.0.0.1"), 0});
        server.start();
    }
    HttpServer server;
};

TEST(HttpServer, ClosesConnectionsIdleOrStalledPastTheIdleTime)
{
    ServerUnderTest served(std::chrono::milliseconds(100));
    for (const std::string& sent :
         {std::string(), std::string("GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\n"),
          std::string("POST /ok HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 10\r\n\r\nabc")}) {
        RawConnection connection("127.0.0.1", served.server.port());
        if (!sent.empty()) connection.send(sent);
        EXPECT_TRUE(connection.closedByServer()) << sent;
    }
}

TEST(HttpServer, IdleKeepAliveConnectionClosesAfterItsAnswer)
{
    ServerUnderTest served(std::chrono::milliseconds(100));
    RawConnection connection("127.0.0.1", served.server.port());
    connection.send("GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const std::string reply = connection.readUntilClosed();
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
    EXPECT_EQ(reply.substr(reply.size() - 2), "ok");
}

TEST(HttpServer, StopClosesOpenConnections)
{
    ServerUnderTest served(std::chrono::hours(1));
    RawConnection idle("127.0.0.1", served.server.port());
    RawConnection midRequest("127.0.0.1", served.server.port());
    midRequest.send("GET /ok HTTP/1.1\r\n");
    served.server.stop();
    EXPECT_FALSE(served.server.isListening());
    EXPECT_EQ(served.server.port(), 0);
    EXPECT_TRUE(idle.closedByServer());
    EXPECT_TRUE(midRequest.closedByServer());
}

TEST(HttpServer, StartFailureThrowsAndLeavesItStopped)
{
    ServerUnderTest first(std::chrono::hours(1));
    HttpServer second(1);
    second.setEndpoint({boost::asio::ip::make_address("127.0.0.1"), first.server.port()});
    EXPECT_THROW(second.start(), boost::system::system_error);
    EXPECT_FALSE(second.isListening());
}

}  // namespace
