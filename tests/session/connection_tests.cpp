// Connecting, the states with their transition lines, proxy and reason codes.
#include "SessionFixture.h"
#include "transport/websocketpp/ErrorCategories.h"

#include <boost/system/system_error.hpp>

namespace session_tests {
namespace {

using namespace libqorvwb;
namespace wspp = ostra::core::network::utilities::websocketpp;

// One connect call with the address the transport must receive and the form of it that may be
// logged, where the token is replaced by ***.
struct UrlCase {
    const char* uri;
    const char* conference;
    const char* token;
    const char* url;
    const char* logged;
};

void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.uri; }

class LiveServerUrl : public SessionTest, public ::testing::WithParamInterface<UrlCase> {};

// Checks the two forms of the address apart: the connection gets the real token, while the log
// must show the masked address and hold the token nowhere.
TEST_P(LiveServerUrl, IsBuiltEncodedAndLoggedWithoutTheToken)
{
    const auto& c = GetParam();
    ASSERT_EQ(session->connectToLiveServer(c.uri, c.conference, c.token, "p1"), 0);
    EXPECT_EQ(core->made.back()->url, c.url);
    EXPECT_TRUE(log.has(std::string("uri_query : ") + c.logged));
    EXPECT_FALSE(log.mentions(c.token));
}

// The first two cases differ in the trailing slash and give the same address, so a missing slash
// is added and an existing one is not doubled. Letters, digits and - _ . ~ pass unchanged. Other
// characters are percent-encoded in both the conference and the token: "c/1?x#y" becomes
// c%2F1%3Fx%23y, so it stays one path segment, and the space in the token becomes %20 rather than
// a plus sign.
INSTANTIATE_TEST_SUITE_P(
    Session, LiveServerUrl,
    ::testing::Values(
        UrlCase{"ws://h/", "c1", "tok1", "ws://h/c1/?mode=WB&token=tok1", "ws://h/c1/?mode=WB&token=***"},
        UrlCase{"ws://h", "c1", "tok1", "ws://h/c1/?mode=WB&token=tok1", "ws://h/c1/?mode=WB&token=***"},
        UrlCase{"wss://h:8443/live", "c1", "A-z_0.9~", "wss://h:8443/live/c1/?mode=WB&token=A-z_0.9~",
                "wss://h:8443/live/c1/?mode=WB&token=***"},
        UrlCase{"ws://h/", "c/1?x#y", "a&b#c+d/e?f=g h",
                "ws://h/c%2F1%3Fx%23y/?mode=WB&token=a%26b%23c%2Bd%2Fe%3Ff%3Dg%20h",
                "ws://h/c%2F1%3Fx%23y/?mode=WB&token=***"}));

// The arrange step runs before the connect call, and arguments holds the uri, conference, token
// and participant in that order. The started flag says whether the connection must have reached
// the transport's connect.
struct ResultCase {
    const char* name;
    std::function<void(FakeCore&, LiveServerSession&)> arrange;
    std::vector<std::string> arguments;
    int result;
    bool started;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ConnectResult : public SessionTest, public ::testing::WithParamInterface<ResultCase> {};

// Uses reconnectToLiveServer as a probe for stored settings: it must succeed after an accepted
// connect and fail after a rejected one.
TEST_P(ConnectResult, AnswersAndStoresNothingUnlessAccepted)
{
    const auto& c = GetParam();
    c.arrange(*core, *session);
    const auto& a = c.arguments;
    EXPECT_EQ(session->connectToLiveServer(a[0], a[1], a[2], a[3]), c.result);
    // A start that throws leaves this list empty, because the hook runs before the connection is
    // recorded.
    EXPECT_EQ(core->started.size(), c.started ? 1u : 0u);
    EXPECT_EQ(session->state(), c.started ? LIVE_SESSION_STATE_CONNECTING : LIVE_SESSION_STATE_DISCONNECTED);
    // Nothing stored: a reconnect has nothing to build from.
    const std::size_t made = core->made.size();
    // The count is taken after the first call, since a refused start or proxy has already left one
    // connection in made. Growth from here on can come only from the reconnect.
    EXPECT_EQ(session->reconnectToLiveServer() == 0, c.started);
    EXPECT_EQ(core->made.size() > made, c.started);
}

const auto nothing = [](FakeCore&, LiveServerSession&) {};
const std::vector<std::string> good{"ws://h/", "c1", "t1", "p1"};

// The results form groups: 0 is accepted, 1 an empty argument, 2 an http address, 3 a connection
// that could not be created or started, and 4 a refused proxy. The kind of exception makes no
// difference to 3, as the cases with a system_error and a runtime_error show.
INSTANTIATE_TEST_SUITE_P(
    Session, ConnectResult,
    ::testing::Values(
        ResultCase{"Accepted", nothing, good, 0, true},
        ResultCase{"EmptyUri", nothing, {"", "c1", "t1", "p1"}, 1, false},
        ResultCase{"EmptyConference", nothing, {"ws://h/", "", "t1", "p1"}, 1, false},
        ResultCase{"EmptyToken", nothing, {"ws://h/", "c1", "", "p1"}, 1, false},
        ResultCase{"EmptyParticipant", nothing, {"ws://h/", "c1", "t1", ""}, 1, false},
        ResultCase{"HttpUri", nothing, {"http://h/", "c1", "t1", "p1"}, 2, false},
        ResultCase{"CreateRefused",
                   [](FakeCore& core, LiveServerSession&) {
                       core.refuseCreate = [] {
                           throw boost::system::system_error(
                               boost::system::error_code(6, wspp::libraryErrorCategory()));
                       };
                   },
                   good, 3, false},
        ResultCase{"StartThrowsSystemError",
                   [](FakeCore& core, LiveServerSession&) {
                       core.refuseStart = [] {
                           throw boost::system::system_error(
                               boost::system::errc::make_error_code(boost::system::errc::io_error));
                       };
                   },
                   good, 3, false},
        ResultCase{"StartThrowsOther",
                   [](FakeCore& core, LiveServerSession&) {
                       core.refuseStart = [] { throw std::runtime_error("no"); };
                   },
                   good, 3, false},
        ResultCase{"ProxyRefused",
                   [](FakeCore& core, LiveServerSession& session) {
                       // Both lines are needed: the core hands the flag to the connection it
                       // makes, and the refusal comes from the setProxy call that a proxy setting
                       // leads to.
                       core.refuseProxy = true;
                       session.setProxySetting("proxy", "3128", "u", "pw");
                   },
                   good, 4, false}),
    [](const auto& info) { return info.param.name; });

// The value 6 given to the error code must turn up in the log. The message text belongs to the
// error category, so just its label is checked.
TEST_F(SessionTest, CreateRefusalIsLoggedWithCodeAndMessage)
{
    core->refuseCreate = [] {
        throw boost::system::system_error(boost::system::error_code(6, wspp::libraryErrorCategory()));
    };
    EXPECT_EQ(connect(), 3);
    EXPECT_TRUE(log.has("get Connection Failed."));
    EXPECT_TRUE(log.has("  ec : 6"));
    EXPECT_TRUE(log.mentions("  message : "));
}

// Follows one connection through states 0, 1, 2, 3, 101 and back to 0. The second document list
// still raises its notice, but the step to 3 requires state 2, so it is logged as failed and the
// state stays at 3. A close with 1000 is a normal end and must not raise the disconnected event.
TEST_F(SessionTest, NormalRunMovesThroughTheStatesWithTheirLines)
{
    std::vector<std::string> notices;
    // Slots are attached before connecting, so that no event of the run is missed.
    session->noticeDocumentEvent().connect(
        [&](const auto& notice) { notices.push_back(notice.publishedDocumentID.str()); });
    int disconnects = 0;
    session->disconnectedEvent().connect([&](const std::string&) { ++disconnects; });

    ASSERT_EQ(connect(), 0);
    EXPECT_EQ(session->state(), LIVE_SESSION_STATE_CONNECTING);
    const auto connection = core->made.back();
    connection->open();
    EXPECT_EQ(session->state(), LIVE_SESSION_STATE_CONNECTED);
    connection->receive(kDocumentList);
    EXPECT_EQ(session->state(), LIVE_SESSION_STATE_READY);
    connection->receive(kDocumentList);
    EXPECT_EQ(session->state(), LIVE_SESSION_STATE_READY);
    EXPECT_EQ(notices, (std::vector<std::string>{"d1", "d1"}));
    connection->closeWith(1000, "bye");
    EXPECT_EQ(session->state(), LIVE_SESSION_STATE_CLOSED);
    connection->terminate();
    EXPECT_EQ(session->state(), LIVE_SESSION_STATE_DISCONNECTED);
    EXPECT_EQ(disconnects, 0);

    for (const char* line :
         {"connectToLiveServer Called.", "success Transition from:0 to:1", "Connected To liveServer.",
          "success Transition from:1 to:2", "NoticeDocumentList Receive Standby.", "success Transition from:2 to:3",
          "failed Transition from:3 (requried:2) to:3", "rcvNoticeDocumentList End",
          "Connection Closed To liveServer.", "success Transition from:3 to:101", "  Remote_e_code : 1000",
          "  Remote_e_reason : bye", "success Transition from:101 to:0"}) {
        EXPECT_TRUE(log.has(line)) << line;
    }
}

// Connecting again from state 3 is accepted although the step to 1 requires state 0. The failed
// step is logged, the old connection is closed with 1000, and the session stays ready until the
// new one opens.
TEST_F(SessionTest, ConnectWhileReadyKeepsTheStateUntilTheNewConnectionOpens)
{
    const auto first = connectReady();
    ASSERT_EQ(connect(), 0);
    EXPECT_TRUE(log.has("failed Transition from:3 (requried:0) to:1"));
    EXPECT_EQ(session->state(), LIVE_SESSION_STATE_READY);
    EXPECT_EQ(first->closes(), std::vector<uint16_t>{1000});

    // The replaced connection no longer speaks for the session.
    int events = 0;
    session->disconnectedEvent().connect([&](const std::string&) { ++events; });
    session->connectFailedEvent().connect([&](const std::string&) { ++events; });
    // From the current connection these reports would change the state or raise an event. Coming
    // from the replaced one, they must do neither.
    first->closeWith(1001, "gone");
    first->fail(boost::system::error_code(3, wspp::asioTransportErrorCategory()));
    first->receive(R"({"event":"closeFromClient","data":{"reason":"x"}})");
    first->terminate();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(session->state(), LIVE_SESSION_STATE_READY);

    // The open takes the session from 3 back to 2, so it needs a new document list before it is
    // ready again.
    core->made.back()->open();
    EXPECT_EQ(session->state(), LIVE_SESSION_STATE_CONNECTED);
}

// The old connection is closed once on being replaced and once more when it opens late, hence two
// entries of 1000. Its open must not move the session on, which is still waiting for the second
// connection.
TEST_F(SessionTest, AConnectionReplacedWhileOpeningIsClosedWhenItOpens)
{
    ASSERT_EQ(connect(), 0);
    const auto first = core->made.back();
    ASSERT_EQ(connect(), 0);
    first->open();
    EXPECT_EQ(first->closes(), (std::vector<uint16_t>{1000, 1000}));
    EXPECT_EQ(session->state(), LIVE_SESSION_STATE_CONNECTING);
}

TEST_F(SessionTest, ReconnectBuildsTheSameUrlOnANewConnection)
{
    // Before the first connect there are no stored settings, so the call answers 1 and does not
    // even create a connection.
    EXPECT_EQ(session->reconnectToLiveServer(), 1);
    EXPECT_TRUE(core->made.empty());
    const auto first = connectOpen();
    // Close and terminate together return the session to the disconnected state, from which the
    // reconnect can step to connecting.
    first->closeWith(1006, "");
    first->terminate();
    ASSERT_EQ(session->reconnectToLiveServer(), 0);
    ASSERT_EQ(core->made.size(), 2u);
    EXPECT_EQ(core->made.back()->url, first->url);
    EXPECT_TRUE(log.has("reconnectToLiveServer Called."));
    EXPECT_EQ(session->state(), LIVE_SESSION_STATE_CONNECTING);
}

// One end of a connection, described by its error and close code, with the reason string the
// matching event must carry.
struct ReasonCase {
    const char* name;
    bool failed;  // fail handler, else close handler
    int category; // 0 none, 1 asio transport, 2 transport, 3 other
    int value;
    uint16_t closeCode;
    const char* reason;  // nullptr: no event
};

void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }

class ReasonCode : public SessionTest, public ::testing::WithParamInterface<ReasonCase> {};

// Drives either the fail or the close path and checks that the right event fires once with the
// right reason, or not at all.
TEST_P(ReasonCode, FollowsTheConnectionsErrorAndCloseCode)
{
    const auto& c = GetParam();
    // Indexed by the case's category number. Category 0 is combined with the value 0, which makes
    // an error code that means no error.
    const boost::system::error_category* categories[] = {
        &boost::system::system_category(), &wspp::asioTransportErrorCategory(), &wspp::transportErrorCategory(),
        &wspp::libraryErrorCategory()};
    const boost::system::error_code error(c.category == 0 ? 0 : c.value, *categories[c.category]);
    std::vector<std::string> failed, closed;
    session->connectFailedEvent().connect([&](const std::string& r) { failed.push_back(r); });
    session->disconnectedEvent().connect([&](const std::string& r) { closed.push_back(r); });
    ASSERT_EQ(connect(), 0);
    const auto connection = core->made.back();
    if (c.failed) {
        connection->fail(error, c.closeCode);
        EXPECT_EQ(session->state(), LIVE_SESSION_STATE_CONNECT_FAILED);
        EXPECT_TRUE(log.has("Failed Connect To liveServer."));
    } else {
        connection->open();
        connection->closeWith(c.closeCode, "", error);
        EXPECT_EQ(session->state(), LIVE_SESSION_STATE_CLOSED);
    }
    const auto& fired = c.failed ? failed : closed;
    EXPECT_EQ(fired, c.reason ? std::vector<std::string>{c.reason} : std::vector<std::string>{});
    // The two events exclude each other: a failed connect must not also report a disconnect, nor
    // the other way round.
    EXPECT_TRUE((c.failed ? closed : failed).empty());
}

// The reason depends on category, value and close code together. The asio transport error 3 gives
// 404 with close code 1006 but 500 with 1000, and the value 4 gives 500 as well. After an open
// connection, transport error 2 gives 700, while error 7 and a plain 1001 give 600. A close with
// 1000 and no error raises no event.
INSTANTIATE_TEST_SUITE_P(
    Session, ReasonCode,
    ::testing::Values(ReasonCase{"Unreachable", true, 1, 3, 1006, "404"},
                      ReasonCase{"TimedOut", true, 2, 9, 1006, "408"},
                      ReasonCase{"Refused", true, 3, 20, 1006, "500"},
                      ReasonCase{"UnreachableWithNormalClose", true, 1, 3, 1000, "500"},
                      ReasonCase{"OtherAsioTransportError", true, 1, 4, 1006, "500"},
                      ReasonCase{"GoingAway", false, 0, 0, 1001, "600"},
                      ReasonCase{"SocketFailed", false, 2, 2, 1006, "700"},
                      ReasonCase{"EndOfFile", false, 2, 7, 1006, "600"},
                      ReasonCase{"Normal", false, 0, 0, 1000, nullptr}),
    [](const auto& info) { return info.param.name; });

TEST_F(SessionTest, ProxyIsAppliedWithItsCredentialsAndNoPasswordIsLogged)
{
    session->setProxySetting("proxy.local", "3128", "alice", "pa55word");
    ASSERT_EQ(connect(), 0);
    const auto connection = core->made.back();
    EXPECT_EQ(connection->proxyUri, "http://proxy.local:3128");
    EXPECT_EQ(connection->proxyUser, "alice");
    EXPECT_EQ(connection->proxyPassword, "pa55word");
    EXPECT_TRUE(log.has("LiveServerSession : proxy setting. uri = http://proxy.local:3128, userId = alice."));
    EXPECT_FALSE(log.mentions("pa55word"));
}

// The port is read as far as its digits go: "abc" gives 0, "80x" gives 80, and a number too large
// for a 32-bit int is held at 2147483647. The setting is taken up by the next connect, so each
// round looks at the newest connection.
TEST_F(SessionTest, ProxyPortThatIsNoNumberIsZero)
{
    for (const auto& [text, uri] : std::vector<std::pair<std::string, std::string>>{
             {"abc", "http://p:0"}, {"80x", "http://p:80"}, {"99999999999999", "http://p:2147483647"}}) {
        session->setProxySetting("p", text, "", "");
        ASSERT_EQ(connect(), 0);
        EXPECT_EQ(core->made.back()->proxyUri, uri) << text;
    }
}

TEST_F(SessionTest, WithoutProxyTheConnectionGoesDirect)
{
    ASSERT_EQ(connect(), 0);
    EXPECT_EQ(core->made.back()->proxyUri, "");
    EXPECT_TRUE(log.has("LiveServerSession : no proxy setting"));
}

}  // namespace
}  // namespace session_tests
