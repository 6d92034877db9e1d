/*
 * These tests fix what each route answers, and each runs once per loopback host so that the IPv4
 * and IPv6 servers must behave alike. A request goes through get, post or fetch to the listener,
 * which asks the sink for a status or hands it the join parameters. The tests set the sink's
 * answers beforehand and then compare the reply with the calls the sink recorded. Status line,
 * content type and body are compared as exact text, so changing any of them in the server shows up
 * here.
 */
#include "CurlClient.h"
#include "ListenerUnderTest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using httpd_test::fetch;
using httpd_test::HttpCall;
using httpd_test::HttpReply;
using httpd_test::JoinCall;
using httpd_test::ListenerUnderTest;

// The literals are joined with nothing in between, so the space that ends a line is part of the
// text. The result is 207 bytes, a number that tests also check.
constexpr char kPolicy[] =
    "<?xml version=\"1.0\"?><cross-domain-policy><site-control "
    "permitted-cross-domain-policies=\"all\" /><allow-access-from domain=\"*\" "
    "/><allow-http-request-headers-from domain=\"*\" headers=\"*\"/></cross-domain-policy>";

// Every route test runs against both loopback servers.
class ListenerRoutes : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { ASSERT_EQ(served.startResult, LISTENER_START_OK); }

    HttpReply get(const std::string& target) { return fetch({served.url(GetParam(), target)}); }
    // The default content type makes the body count as parameters; pass another type to test that
    // it doesn't.
    HttpReply post(const std::string& target, const std::string& body,
                   const std::string& contentType = "application/x-www-form-urlencoded")
    {
        return fetch(
            {served.url(GetParam(), target), "POST", body, {"Content-Type: " + contentType}});
    }

    ListenerUnderTest served;
};

INSTANTIATE_TEST_SUITE_P(Loopback, ListenerRoutes,
                         ::testing::ValuesIn(httpd_test::kLoopbackHosts),
                         httpd_test::loopbackName);

TEST_P(ListenerRoutes, AliveAnswersWhatTheSinkSays)
{
    // Just the two named states have a word of their own. Any other number, negative ones
    // included, must turn into unknown and not into an error.
    const std::vector<std::pair<int, std::string>> cases = {
        {HTTPD_STATUS_BUSY, "{\"message\":\"busy\"}"},
        {HTTPD_STATUS_IDLE, "{\"message\":\"idle\"}"},
        {0, "{\"message\":\"unknown\"}"},
        {3, "{\"message\":\"unknown\"}"},
        {-1, "{\"message\":\"unknown\"}"},
    };
    for (const auto& [status, body] : cases) {
        served.sink->status = status;
        const HttpReply reply = get("/api/alive/");
        EXPECT_EQ(reply.statusLine, "HTTP/1.1 200 OK") << status;
        EXPECT_EQ(reply.contentType, "application/json") << status;
        EXPECT_EQ(reply.body, body) << status;
    }
}

TEST_P(ListenerRoutes, AliveWithoutSinkIsUnknown)
{
    // A null sink is allowed and takes the old one away; the route still answers 200 with a valid
    // body elsewhere described as unknown.
    served.listener->setEventSink(nullptr);
    EXPECT_EQ(get("/api/alive/").body, "{\"message\":\"unknown\"}");
}

TEST_P(ListenerRoutes, RoutesTakeTheirPathWithOrWithoutSlashAndFurtherSegments)
{
    // The query is cut off before matching, so the slashes in next=/elsewhere/ play no part. The
    // path is decoded first, so %61live matches alive.
    for (const char* target :
         {"/api/alive", "/api/alive/", "/api/alive/more/segments", "/api/alive?next=/elsewhere/",
          "/api/alive/?q=1", "/api/alive//", "/api/%61live"}) {
        const HttpReply reply = get(target);
        EXPECT_EQ(reply.status, 200) << target;
        EXPECT_EQ(reply.body, "{\"message\":\"idle\"}") << target;
    }
    for (const char* target : {"/crossdomain.xml", "/crossdomain.xml/"}) {
        EXPECT_EQ(get(target).body, kPolicy) << target;
    }
}

TEST_P(ListenerRoutes, OtherPathsGetNotFoundPage)
{
    // A route matches whole segments, so aliveness is not alive. Unlike query keys, paths are
    // compared with their letter case.
    for (const char* target : {"/", "/api", "/api/", "/api/aliveness", "/API/ALIVE/",
                               "/crossdomain.xml.bak", "/api/joinConferenceX", "/favicon.ico"}) {
        const HttpReply reply = get(target);
        EXPECT_EQ(reply.statusLine, "HTTP/1.1 404 Not Found") << target;
        EXPECT_EQ(reply.contentType, "text/html") << target;
        EXPECT_NE(reply.body.find("<h1>Not Found</h1>"), std::string::npos) << target;
    }
    EXPECT_EQ(served.sink->statusCalls(), 0);
}

TEST_P(ListenerRoutes, EveryMethodReachesTheRoutes)
{
    // Routes don't look at the method, so even DELETE is answered like GET.
    for (const char* method : {"GET", "POST", "PUT", "DELETE", "OPTIONS", "PATCH"}) {
        const HttpReply reply = fetch({served.url(GetParam(), "/api/alive/"), method});
        EXPECT_EQ(reply.status, 200) << method;
        EXPECT_EQ(reply.body, "{\"message\":\"idle\"}") << method;
    }
    // HEAD gets the status of the route but no body, and the client must see the transfer end
    // without an error.
    const HttpReply head = fetch({served.url(GetParam(), "/crossdomain.xml"), "HEAD"});
    EXPECT_EQ(head.error, CURLE_OK);
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.body, "");
}

TEST_P(ListenerRoutes, CrossDomainPolicyIsTheConstantText)
{
    const HttpReply reply = get("/crossdomain.xml");
    EXPECT_EQ(reply.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(reply.contentType, "text/xml");
    EXPECT_EQ(reply.body.size(), 207u);
    EXPECT_EQ(reply.body, kPolicy);
}

TEST_P(ListenerRoutes, JoinPassesTokenAndPortalAndEmptyStringsForMissingKeys)
{
    // The sink's answer changes the status line alone. Both joins are recorded, since a refusal by
    // the sink still means that it was asked.
    for (bool accept : {true, false}) {
        served.sink->accept = accept;
        const HttpReply reply = get("/api/joinConference/?token=T0k&portal=https://portal");
        EXPECT_EQ(reply.statusLine, accept ? "HTTP/1.1 200 OK" : "HTTP/1.1 400 Bad Request");
        // The type is compared letter by letter, and it is the same for accepted and refused
        // joins.
        EXPECT_EQ(reply.contentType, "plane/text");
        EXPECT_EQ(reply.body, "");
    }
    // The fields are token, portal, entry method, display name and password. Keys missing from the
    // request arrive as empty strings.
    const JoinCall expected{"T0k", "https://portal", "", "", ""};
    EXPECT_EQ(served.sink->joins(), (std::vector<JoinCall>{expected, expected}));
}

TEST_P(ListenerRoutes, JoinReadsQueryKeysInAnyCaseDecodedFirstOneWinning)
{
    // Pairs are split before they are decoded, so p%26w becomes the single value p&w. A plus sign
    // turns into a space while %2B stays a plus, giving "a b+c". The second token loses to the
    // first although their keys differ in case.
    ASSERT_EQ(get("/api/joinConference?TOKEN=a%20b%2Bc&Portal=https%3A%2F%2Fp.example%2Fx"
                  "&ENTRY_METHOD=link&default_DISPLAY_name=J+Doe&PassWord=p%26w&token=second")
                  .status,
              200);
    EXPECT_EQ(served.sink->joins(),
              (std::vector<JoinCall>{{"a b+c", "https://p.example/x", "link", "J Doe", "p&w"}}));
}

TEST_P(ListenerRoutes, JoinWithoutTokenOrPortalIsRefusedWithoutAskingTheSink)
{
    // An empty token or portal counts as missing, and a longer key such as tokens doesn't stand in
    // for token.
    for (const char* query : {"", "?token=t", "?portal=p", "?token=&portal=p",
                              "?token=t&portal=", "?tokens=t&portal=p"}) {
        const HttpReply reply = get(std::string("/api/joinConference/") + query);
        EXPECT_EQ(reply.statusLine, "HTTP/1.1 400 Bad Request") << query;
        EXPECT_EQ(reply.contentType, "plane/text") << query;
        EXPECT_EQ(reply.body, "") << query;
    }
    EXPECT_TRUE(served.sink->joins().empty());
}

TEST_P(ListenerRoutes, JoinWithoutSinkIsRefused)
{
    served.listener->setEventSink(nullptr);
    EXPECT_EQ(get("/api/joinConference/?token=t&portal=p").status, 400);
}

TEST_P(ListenerRoutes, JoinReadsFormEncodedPostBodyAfterTheQuery)
{
    ASSERT_EQ(post("/api/joinConference/", "Token=body&portal=p%2Fq&password=s%21+x").status, 200);
    // Query and body are merged key by key: the token comes from the query, which is read first,
    // and the portal, missing there, is taken from the body.
    ASSERT_EQ(post("/api/joinConference/?token=query", "token=body&portal=p").status, 200);
    // The content type is matched without regard to case, and what follows the semicolon is
    // ignored.
    ASSERT_EQ(post("/api/joinConference/", "token=t&portal=p",
                   "Application/X-WWW-Form-Urlencoded; charset=UTF-8")
                  .status,
              200);
    EXPECT_EQ(served.sink->joins(), (std::vector<JoinCall>{{"body", "p/q", "", "", "s! x"},
                                                           {"query", "p", "", "", ""},
                                                           {"t", "p", "", "", ""}}));
}

TEST_P(ListenerRoutes, JoinReadsMultipartPostBody)
{
    HttpCall call{served.url(GetParam(), "/api/joinConference/"), "POST"};
    // Multipart values are taken as they are: %20 is not decoded, unlike in a query or form body,
    // and a line break inside a value survives.
    call.formParts = {{"TOKEN", "multi%20part"},
                      {"portal", "https://p"},
                      {"entry_method", "m"},
                      {"default_display_name", "Jo\r\nDoe"},
                      {"password", ""}};
    ASSERT_EQ(fetch(call).status, 200);
    EXPECT_EQ(served.sink->joins(),
              (std::vector<JoinCall>{{"multi%20part", "https://p", "m", "Jo\r\nDoe", ""}}));
}

TEST_P(ListenerRoutes, BodiesOfOtherTypesOrMethodsAreNotParameters)
{
    // The body is ignored here, so the join lacks its token and portal and is refused for that
    // reason, not for its type or method.
    EXPECT_EQ(post("/api/joinConference/", "token=t&portal=p", "text/plain").status, 400);
    EXPECT_EQ(fetch({served.url(GetParam(), "/api/joinConference/"),
                     "PUT",
                     "token=t&portal=p",
                     {"Content-Type: application/x-www-form-urlencoded"}})
                  .status,
              400);
    EXPECT_TRUE(served.sink->joins().empty());
}

TEST_P(ListenerRoutes, BodyUpToOneMebibyteIsReadAndLargerIsRefused)
{
    const std::string prefix = "token=t&portal=p&pad=";
    // The prefix takes 21 bytes and the padding 1048555, which makes exactly 1048576. One more
    // byte crosses the limit, so the limit itself is still allowed.
    const std::string full = prefix + std::string(1024 * 1024 - prefix.size(), 'x');
    EXPECT_EQ(post("/api/joinConference/", full).status, 200);
    const HttpReply tooLarge = post("/api/joinConference/", full + "x");
    EXPECT_EQ(tooLarge.statusLine, "HTTP/1.1 413 Payload Too Large");
    EXPECT_EQ(served.sink->joins().size(), 1u);
}

TEST_P(ListenerRoutes, KeepAliveServesRequestsOnOneConnection)
{
    // One client object is used for both calls, because a connection can be reused only within the
    // same client.
    httpd_test::CurlClient client;
    EXPECT_EQ(client.perform({served.url(GetParam(), "/api/alive/")}).status, 200);
    const HttpReply again = client.perform({served.url(GetParam(), "/crossdomain.xml")});
    EXPECT_EQ(again.status, 200);
    EXPECT_TRUE(again.reusedConnection);
}

// Throws what it is given from both sink calls.
template <typename Thrown>
class ThrowingSink : public IN7HttpdEventSink {
public:
    int getStatus() override { throw Thrown(); }
    bool onJoinConference(const JoinConferenceParams*) override { throw Thrown(); }
};

// std::runtime_error has no default constructor, so this type supplies one for ThrowingSink.
struct SinkFailure : std::runtime_error {
    SinkFailure() : std::runtime_error("sink failed") {}
};
// It doesn't derive from std::exception, so a handler for that base alone would miss it.
struct Unrelated {};

TEST_P(ListenerRoutes, SinkExceptionsOfAnyKindGiveServerError)
{
    for (const auto& sink : std::vector<boost::shared_ptr<IN7HttpdEventSink>>{
             boost::make_shared<ThrowingSink<SinkFailure>>(),
             boost::make_shared<ThrowingSink<Unrelated>>()}) {
        served.listener->setEventSink(sink);
        // The same listener serves all these requests in turn, so an exception must not stop it
        // from answering the next one.
        for (const char* target : {"/api/alive/", "/api/joinConference/?token=t&portal=p"}) {
            const HttpReply reply = get(target);
            EXPECT_EQ(reply.statusLine, "HTTP/1.1 500 Internal Server Error") << target;
            EXPECT_EQ(reply.contentType, "text/html") << target;
        }
    }
}

}  // namespace
