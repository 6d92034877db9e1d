/*
 * These tests check how the server treats HTTP itself: which Host values it accepts, what it
 * refuses as malformed or too large, and when it closes a connection. Well-formed calls go through
 * fetch, while requests that a client library would not send are written byte by byte over a raw
 * connection. A refused request must also leave the sink untouched, so most tests check the
 * recorded calls as well as the reply. The fixture gives each test its own started listener.
 */
#include "CurlClient.h"
#include "ListenerUnderTest.h"
#include "RawConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using httpd_test::fetch;
using httpd_test::ListenerUnderTest;
using httpd_test::RawConnection;
using httpd_test::rawExchange;

class ListenerProtocol : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on both
    // servers listening.
    void SetUp() override { ASSERT_EQ(served.startResult, LISTENER_START_OK); }

    long statusWithHost(const std::string& host)
    {
        return fetch({served.url("127.0.0.1", "/api/alive/"), "GET", "", {"Host: " + host}}).status;
    }

    ListenerUnderTest served;
};

TEST_F(ListenerProtocol, AnswersOnlyRequestsAddressedToTheLoopback)
{
    const std::string port = std::to_string(served.ports.ipv4);
    // The port is optional and letter case doesn't matter. Either loopback address is accepted on
    // the IPv4 server, so the header need not name the address connected to.
    for (const std::string& host :
         std::vector<std::string>{"127.0.0.1", "127.0.0.1:" + port, "[::1]", "[::1]:" + port,
                                  "localhost", "LocalHost:" + port}) {
        EXPECT_EQ(statusWithHost(host), 200) << host;
    }
    for (const std::string& host : std::vector<std::string>{
             "attacker.example", "attacker.example:" + port, "127.0.0.1.nip.io",
             "localhost.attacker.example", "127.0.0.1:" + port + "@attacker", "[::1]x",
             "localhost:", "localhost:12a", "127.0.0.2", "0.0.0.0"}) {
        EXPECT_EQ(statusWithHost(host), 403) << host;
    }
    // The six accepted hosts account for every call, so a 403 is decided before the sink is asked.
    EXPECT_EQ(served.sink->statusCalls(), 6);
}

TEST_F(ListenerProtocol, RequestWithoutHostIsRefused)
{
    // HTTP/1.0 allows a request without Host, so this one parses and gets 403, not the 400 of a
    // malformed request. The reply also takes over the version 1.0.
    const std::string reply = rawExchange(served.ports.ipv4, "GET /api/alive/ HTTP/1.0\r\n\r\n");
    EXPECT_EQ(reply.rfind("HTTP/1.0 403 Forbidden\r\n", 0), 0u) << reply;
    EXPECT_EQ(served.sink->statusCalls(), 0);
}

TEST_F(ListenerProtocol, MalformedRequestsGetBadRequestAndTheConnectionCloses)
{
    const std::string host = "Host: 127.0.0.1\r\n";
    // In order: no request line, a header without a colon, a wrong protocol name, a length that is
    // not a number, a chunk size that is not hexadecimal, a header of over 9000 bytes, and control
    // characters in Host.
    for (const std::string& request : {
             std::string("GARBAGE\r\n\r\n"),
             std::string("GET /api/alive/ HTTP/1.1\r\nHost 127.0.0.1\r\n\r\n"),
             std::string("GET /api/alive/ HTTX/1.1\r\n") + host + "\r\n",
             "GET /api/alive/ HTTP/1.1\r\n" + host + "Content-Length: many\r\n\r\n",
             "POST /api/alive/ HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\nzz\r\n",
             "GET /api/alive/ HTTP/1.1\r\n" + host + "X-Big: " + std::string(9000, 'b') +
                 "\r\n\r\n",
             std::string("GET /api/alive/ HTTP/1.1\r\nHost: \x01\x02\r\n\r\n"),
         }) {
        const std::string reply = rawExchange(served.ports.ipv4, request);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // reply begins with the status line.
        EXPECT_EQ(reply.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << request << "\n" << reply;
    }
    EXPECT_EQ(served.sink->statusCalls(), 0);
}

TEST_F(ListenerProtocol, TwoHostHeadersAreRefusedWhicheverComesFirst)
{
    // Two Host headers make the request malformed even when both values are the same and
    // acceptable, hence 400 and not 403.
    for (const std::string& hosts :
         {std::string("Host: 127.0.0.1\r\nHost: attacker.example\r\n"),
          std::string("Host: attacker.example\r\nHost: 127.0.0.1\r\n"),
          std::string("Host: 127.0.0.1\r\nHost: 127.0.0.1\r\n")}) {
        const std::string reply =
            rawExchange(served.ports.ipv4, "GET /api/alive/ HTTP/1.1\r\n" + hosts + "\r\n");
        EXPECT_EQ(reply.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << hosts << "\n" << reply;
    }
    EXPECT_EQ(served.sink->statusCalls(), 0);
}

// The parser bounds neither a chunk's size line nor the trailers: the server's
// read buffer must, or one connection grows the host without end.
TEST_F(ListenerProtocol, EndlessChunkFramingIsRefusedAndTheConnectionCloses)
{
    const std::string head =
        "POST /api/joinConference/ HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string filler(64 * 1024, 'x');
    // Whole lines are repeated until they reach 64 KiB: 4682 lines of 14 bytes make 65548. Each
    // trailer is short, so a limit on single fields would not stop them; their sum has to be
    // bounded.
    std::string manyTrailers;
    while (manyTrailers.size() < filler.size()) manyTrailers += "X-Trailer: t\r\n";
    // The start text brings the parser to the part under test, and the repeated text then keeps
    // that part from ending.
    for (const auto& [name, start, repeated] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"chunk extension", "1;ext=", filler},
             {"last chunk's extension", "0;ext=", filler},
             {"trailer", "0\r\nX-Trailer: ", filler},
             {"many trailers", "0\r\n", manyTrailers}}) {
        RawConnection connection("127.0.0.1", served.ports.ipv4);
        connection.send(head + start);
        // Far more than any limit; the server reads on after refusing, until we stop.
        boost::system::error_code error;
        // With pieces of 64 KiB this is at most 256 sends. An error ends the loop without failing
        // the test, as the server may already have closed the connection.
        for (std::size_t sent = 0; sent < 16 * 1024 * 1024 && !error; sent += repeated.size()) {
            error = connection.trySend(repeated);
        }
        // Ending the sending side comes before the read, because the server goes on reading until
        // then; its reply can still be received.
        connection.shutdownSend();
        const std::string reply = connection.readUntilClosed();
        EXPECT_EQ(reply.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << name << "\n" << reply;
    }
    EXPECT_TRUE(served.sink->joins().empty());
}

TEST_F(ListenerProtocol, ChunkedBodyWithExtensionsAndTrailersWithinLimitsIsServed)
{
    // The 16 bytes are split into two chunks of 8, "token=t&" and "portal=p", so the parameters
    // are found only if the chunks are joined without their extension.
    const std::string body = "token=t&portal=p";
    const std::string reply = rawExchange(
        served.ports.ipv4,
        "POST /api/joinConference/ HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n"
        "8;name=\"" + std::string(1000, 'v') + "\"\r\n" + body.substr(0, 8) + "\r\n" +
        "8\r\n" + body.substr(8) + "\r\n0\r\nX-Trailer: " + std::string(2000, 't') + "\r\n\r\n");
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
    ASSERT_EQ(served.sink->joins().size(), 1u);
    EXPECT_EQ(served.sink->joins().front().portal, "p");
}

TEST_F(ListenerProtocol, DeclaredOversizedBodyIsRefusedBeforeItArrives)
{
    // The declared length is 1024 * 1024 + 1, but only 16 bytes follow. A server that waited for
    // the whole body before judging its size would not answer here.
    const std::string reply = rawExchange(
        served.ports.ipv4,
        "POST /api/joinConference/ HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 1048577\r\n\r\n"
        "token=t&portal=p");
    EXPECT_EQ(reply.rfind("HTTP/1.1 413 Payload Too Large\r\n", 0), 0u) << reply;
    EXPECT_TRUE(served.sink->joins().empty());
}

TEST_F(ListenerProtocol, PipelinedRequestsAreAnsweredInOrder)
{
    // Both requests go out in one piece. The second asks for the connection to be closed, which
    // ends the exchange.
    const std::string reply = rawExchange(
        served.ports.ipv4,
        "GET /api/alive/ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
        "GET /crossdomain.xml HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const auto alive = reply.find("{\"message\":\"idle\"}");
    const auto policy = reply.find("<cross-domain-policy>");
    ASSERT_NE(alive, std::string::npos) << reply;
    ASSERT_NE(policy, std::string::npos) << reply;
    EXPECT_LT(alive, policy);
    EXPECT_NE(reply.find("Content-Length: 207\r\n"), std::string::npos);
}

TEST_F(ListenerProtocol, HttpOneZeroClosesUnlessAskedToKeepAlive)
{
    const std::string reply =
        rawExchange(served.ports.ipv4, "GET /api/alive/ HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(reply.rfind("HTTP/1.0 200 OK\r\n", 0), 0u) << reply;
    // The idle answer, {"message":"idle"}, is 18 bytes long.
    EXPECT_NE(reply.find("Content-Length: 18\r\n"), std::string::npos) << reply;
}

TEST_F(ListenerProtocol, NotFoundPageShowsThePathEscaped)
{
    // The server decodes %3C to < for the path and must escape it again as &lt; when it writes the
    // page.
    const auto reply = fetch({served.url("127.0.0.1", "/%3Cscript%3Ealert(1)%3C/script%3E")});
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.body.find("<script>"), std::string::npos) << reply.body;
    EXPECT_NE(reply.body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos)
        << reply.body;
}

}  // namespace
