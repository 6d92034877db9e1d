// The session against the real transport and the live peer: reason codes,
// the proxy, a scripted conference, waiting requests and teardown.
#include "RequestCases.h"
#include "SessionFixture.h"
#include "WatchedDispatcher.h"
#include "session/WBResponseHandlers.h"
#include "testing/LiveConference.h"
#include "testing/LivePeer.h"
#include "testing/SilentListener.h"
#include "testing/TestCores.h"
#include "testing/TinyProxy.h"
#include "testing/UiThreadDispatcher.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <thread>

namespace session_tests {
namespace {

using namespace libqorvwb;
using namespace ostra::core::whiteboard;
using ostra::testing::LiveConference;
using ostra::testing::LivePeer;
using ostra::testing::overWinHttp;
namespace lss = ostra::core::whiteboard::live::server;

// Waits, at most ten seconds, for the condition.
template <typename Condition>
bool eventually(Condition condition)
{
    // The clock is steady, so a change of the system time neither shortens nor stretches the ten
    // seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        // The limit is looked at only after the condition has failed, so a condition that already
        // holds returns true without sleeping. The condition is called again and again on the
        // waiting thread and must stand being repeated.
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// What the session reported, from whichever thread reported it.
class Reports {
public:
    void add(std::string report)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        reports_.push_back(std::move(report));
    }
    // Hands out a copy made under the lock, so callers can compare or walk it while other threads
    // go on adding reports.
    std::vector<std::string> all() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return reports_;
    }
    bool has(const std::string& report) const
    {
        // The lock is taken inside all(); holding mutex_ here as well would deadlock, since
        // std::mutex cannot be locked twice by one thread.
        const auto seen = all();
        return std::find(seen.begin(), seen.end(), report) != seen.end();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> reports_;
};

// Fixture with one session against one live peer. Tests call makeSession() or ready() first, then
// drive the peer and watch the session's state, its reports and the log. Members are destroyed in
// reverse order of declaration, so the session pointer goes before the reports, the conference and
// the peer.
class LiveServer : public ::testing::Test {
protected:
    // The two arguments are the limits for the opening handshake and for the proxy, handed on to
    // the core. The event handlers are connected before any connection attempt, so even an
    // immediate failure is recorded. They capture the fixture, which therefore has to outlive the
    // session.
    void makeSession(long openHandshake = 0, long proxy = 0)
    {
        session = LiveServerSession::create(ui, ostra::testing::testCore(openHandshake, proxy));
        session->connectFailedEvent().connect([this](const std::string& r) { reports.add("failed " + r); });
        session->disconnectedEvent().connect([this](const std::string& r) { reports.add("disconnected " + r); });
    }
    // A result of 0 only says that the attempt has begun. Even a closed port gives 0 here; the
    // outcome follows later as a state change or a report.
    int connect(const std::string& uri) { return session->connectToLiveServer(uri, "conf1", token, "p1"); }
    bool reaches(LiveServerSessionState_tag state)
    {
        return eventually([&] { return session->state() == state; });
    }
    // Brings a new session to READY in the order the protocol needs: connect, wait for CONNECTED,
    // then let the conference send its documents. A failed ASSERT leaves this helper only, not the
    // test that called it.
    void ready()
    {
        makeSession();
        ASSERT_EQ(connect(peer.url("/live")), 0);
        peer.waitFor("connections");
        ASSERT_TRUE(reaches(LIVE_SESSION_STATE_CONNECTED));
        // The document list is what moves the session from CONNECTED to READY; other tests show
        // that an empty list does so too.
        conference.sendDocuments({{"d1", "One"}}, "d1");
        ASSERT_TRUE(reaches(LIVE_SESSION_STATE_READY));
    }

    // Holds '&' and '/', which the URL must percent-encode, so the plain and the encoded form
    // differ and can be searched for separately in the log. A test that wants another token sets
    // it before connecting.
    std::string token = "tok&en/1";
    LogCapture log;
    LivePeer peer;
    // Built from the peer, so it has to be declared after it.
    LiveConference conference{peer};
    // Let go of the session and wait until it has ended, so that no transport
    // callback reaches the fixture while it goes.
    void TearDown() override
    {
        if (!session) {
            return;
        }
        // The watch has to be taken while the pointer is still set; after reset() there is no
        // object left to ask.
        const auto watch = lifeOf(*session);
        session.reset();
        EXPECT_TRUE(eventually([&] { return watch.expired(); }));
    }

    Reports reports;
    boost::shared_ptr<ostra::testing::UiThreadDispatcher> ui = boost::make_shared<ostra::testing::UiThreadDispatcher>();
    boost::shared_ptr<LiveServerSession> session;
};

TEST_F(LiveServer, TheUrlReachesThePeerEncoded)
{
    ready();
    // '&' becomes %26 and '/' becomes %2F. Left as it is, the '&' would end the token parameter
    // after "tok".
    EXPECT_EQ(peer.upgrades().at(0).path, "/live/conf1/?mode=WB&token=tok%26en%2F1");
    EXPECT_FALSE(log.mentions("tok&en/1"));
    EXPECT_FALSE(log.mentions("tok%26en%2F1"));
}

// Every failure on the WinHTTP transport is 500 (transport/ERRORS.md).
std::string onWinHttp500(const std::string& report)
{
    return overWinHttp() ? "failed 500" : report;
}

TEST_F(LiveServer, AClosedPortFailsWith404)
{
    makeSession();
    ASSERT_EQ(connect("ws://127.0.0.1:" + std::to_string(ostra::testing::freeLoopbackPort()) + "/"), 0);
    ASSERT_TRUE(eventually([&] { return !reports.all().empty(); }));
    // Comparing the whole list also shows that the failure is reported once and that no
    // "disconnected" report comes with it.
    EXPECT_EQ(reports.all(), std::vector<std::string>{onWinHttp500("failed 404")});
    EXPECT_TRUE(reaches(LIVE_SESSION_STATE_DISCONNECTED));
}

TEST_F(LiveServer, ASilentListenerTimesOut)
{
    // The TLS handshake's time limit is the transport's (408); the opening
    // handshake's is the library's own (500).
    ostra::testing::SilentListener silent;
    const std::string address = "127.0.0.1:" + std::to_string(silent.port()) + "/";
    makeSession(300);
    // With wss the TLS handshake comes first, so a listener that says nothing lets that limit run
    // out before any opening handshake is sent.
    ASSERT_EQ(connect("wss://" + address), 0);
    ASSERT_TRUE(eventually([&] { return !reports.all().empty(); }));
    EXPECT_EQ(reports.all(), std::vector<std::string>{onWinHttp500("failed 408")});
    // The same session connects again after its failure. Plain ws has no TLS stage, so this time
    // the opening handshake is what waits.
    ASSERT_EQ(connect("ws://" + address), 0);
    // The first report is still in the list, so the second attempt is over when there are two, and
    // its report is at index 1.
    ASSERT_TRUE(eventually([&] { return reports.all().size() == 2; }));
    EXPECT_EQ(reports.all().at(1), "failed 500");
}

TEST_F(LiveServer, AProxyThatNeverAnswersTimesOutWith408)
{
    ostra::testing::SilentListener silent;
    makeSession(0, 300);
    // The proxy is set before connecting. The peer behind it would answer, which leaves the silent
    // proxy as the only cause of the timeout.
    session->setProxySetting("127.0.0.1", std::to_string(silent.port()), "u", "p");
    ASSERT_EQ(connect(peer.url()), 0);
    ASSERT_TRUE(eventually([&] { return !reports.all().empty(); }));
    EXPECT_EQ(reports.all(), std::vector<std::string>{onWinHttp500("failed 408")});
}

TEST_F(LiveServer, ARefusedUpgradeFailsWith500)
{
    makeSession();
    peer.refuseNextUpgrade(403);
    ASSERT_EQ(connect(peer.url()), 0);
    ASSERT_TRUE(eventually([&] { return !reports.all().empty(); }));
    // The peer's 403 is not passed on as the reason; both transports report 500, so no translation
    // is needed here.
    EXPECT_EQ(reports.all(), std::vector<std::string>{"failed 500"});
    EXPECT_TRUE(reaches(LIVE_SESSION_STATE_DISCONNECTED));
}

// One way for the peer to end a connection, with the report expected on each transport. The name
// becomes the last part of the test's name, so it must be unique and made of letters and digits.
struct EndCase {
    const char* name;
    std::function<void(LivePeer&)> end;
    const char* report;  // nullptr: nothing
    // WinHTTP's socket errors are no websocketpp error 2, so a reset is 600 there too.
    const char* winHttpReport;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// LiveServer already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LiveServerEnd : public LiveServer, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LiveServerEnd, IsReportedWithItsReason)
{
    ready();
    GetParam().end(peer);
    ASSERT_TRUE(reaches(LIVE_SESSION_STATE_DISCONNECTED));
    const char* report = overWinHttp() ? GetParam().winHttpReport : GetParam().report;
    // A null report stands for an empty list: after a close with 1000 the session must end without
    // any disconnected event.
    EXPECT_EQ(reports.all(), report ? std::vector<std::string>{report} : std::vector<std::string>{});
    // Both transitions are checked for every case, so the silent Close1000 too has to go through
    // 101 on its way to 0.
    EXPECT_TRUE(log.has("success Transition from:3 to:101"));
    EXPECT_TRUE(log.has("success Transition from:101 to:0"));
}

// Each row runs as a test of its own, for example
// Session/LiveServerEnd.IsReportedWithItsReason/TcpReset. The flag of dropConnection separates the
// reset (true) from the orderly FIN (false).
INSTANTIATE_TEST_SUITE_P(
    Session, LiveServerEnd,
    ::testing::Values(
        EndCase{"TcpReset", [](LivePeer& p) { p.dropConnection(true); }, "disconnected 700", "disconnected 600"},
        EndCase{"TcpFin", [](LivePeer& p) { p.dropConnection(false); }, "disconnected 600", "disconnected 600"},
        EndCase{"Close1001", [](LivePeer& p) { p.closeConnection(1001, "restart"); }, "disconnected 600",
                "disconnected 600"},
        EndCase{"Close1000", [](LivePeer& p) { p.closeConnection(1000, ""); }, nullptr, nullptr}),
    [](const auto& info) { return info.param.name; });

class LiveServerRequest : public LiveServer, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(LiveServerRequest, ReachesThePeerAsItsGoldenText)
{
    // Replaced before ready(), because connect() reads the token when it is called.
    token = "secret-token";
    ready();
    ASSERT_TRUE(GetParam().send(*session, {}));
    peer.waitFor("frames");
    const auto frames = peer.frames();
    // Exactly one frame: connecting and becoming ready must not add any frame of their own to what
    // the peer has recorded.
    ASSERT_EQ(frames.size(), 1u);
    // Opcode 1 is a WebSocket text frame.
    EXPECT_EQ(frames[0].opcode, 1);
    EXPECT_EQ(frames[0].payload, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Session, LiveServerRequest, ::testing::ValuesIn(requestCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(LiveServer, ThroughTheProxyWithCredentialsAndNoSecretInTheLog)
{
    ostra::testing::TinyProxy proxy("alice", "pr0xy-pass");
    makeSession();
    session->setProxySetting("127.0.0.1", std::to_string(proxy.port()), "alice", "pr0xy-pass");
    ASSERT_EQ(connect(peer.url()), 0);
    peer.waitFor("connections");
    ASSERT_TRUE(reaches(LIVE_SESSION_STATE_CONNECTED));
    conference.sendDocuments({}, "");
    ASSERT_TRUE(reaches(LIVE_SESSION_STATE_READY));
    // A request sent after the connection is up shows that frames, and not just the handshake, get
    // through the proxy.
    ASSERT_TRUE(session->publishDocument({"d1", "1"}, {}));
    peer.waitFor("frames");
    // The proxy's address and user name are expected in the log; the password and both forms of
    // the token are not.
    EXPECT_TRUE(log.has("LiveServerSession : proxy setting. uri = http://127.0.0.1:" + std::to_string(proxy.port())
                        + ", userId = alice."));
    for (const char* secret : {"pr0xy-pass", "tok&en/1", "tok%26en%2F1"}) {
        EXPECT_FALSE(log.mentions(secret)) << secret;
    }
}

TEST_F(LiveServer, AScriptedConferenceIsFollowed)
{
    ready();
    std::vector<std::string> answers;
    std::mutex mutex;
    std::condition_variable changed;
    // The answers are scripted before the requests go out, so the peer has them ready when a
    // request arrives.
    conference.answer("subscribeDocument", 200, "ok",
                      R"({"document":{"id":"d1","title":"One"},"isPublished":"true","publishedPage":"pg1"})");
    conference.answer("deleteDocument", 404, "no such document");
    // Shared by all handlers of this test. An answer delivered on the wrong thread gets a prefix,
    // which makes the comparison of the list below fail, so the thread is checked along with the
    // text.
    const auto note = [&](std::string answer) {
        const std::lock_guard<std::mutex> lock(mutex);
        answers.push_back((ui->isUiThread() ? "" : "off the UI thread: ") + answer);
        changed.notify_all();
    };
    ASSERT_TRUE(session->subscribeDocument("d1", boost::make_shared<WBSubscribeDocumentResponseHandler>(
                                                     [&](const WBSubscribeDocumentData& d) {
                                                         note(d.code + " " + d.document.title + " " + d.publishedPage);
                                                     })));
    ASSERT_TRUE(session->deleteDocument("d1", boost::make_shared<WBDeleteDocumentResponseHandler>(
                                                  [&](const WBDeleteDocumentData& d) {
                                                      note(d.code + " " + d.description);
                                                  })));
    session->pageFocusedEvent().connect([&](const lss::LSPageFocusedMsg_tag& f) { note("focus " + f.pageID.str()); });
    // The predicate is tested before waiting, so an answer that came earlier is not missed. It
    // asks for the exact count: one answer too many makes it fail after ten seconds.
    const auto heard = [&](std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return answers.size() == count; });
    };
    // Both responses must be in before the event is sent; that fixes "focus pg2" as the third
    // entry.
    ASSERT_TRUE(heard(2));
    conference.sendEvent("pageFocused", R"({"documentID":"d1","pageID":"pg2"})", "p2");
    ASSERT_TRUE(heard(3));
    // "200 One pg1" is the code, the document's title and the published page from the scripted
    // JSON. The second entry shows that a refusal reaches its handler too, with the peer's text as
    // the description.
    EXPECT_EQ(answers, (std::vector<std::string>{"200 One pg1", "404 no such document", "focus pg2"}));

    // The pong has to carry the participant and conference given to connect(), while the ping's
    // text must stay out of the log.
    const auto pong = conference.ping("keep-alive-7");
    EXPECT_EQ(pong.at("from").get<std::string>(), "p1");
    EXPECT_EQ(pong.at("conference").get<std::string>(), "conf1");
    EXPECT_FALSE(log.mentions("keep-alive-7"));
}

TEST_F(LiveServer, WaitingRequestsAreToldWhenTheConnectionEnds)
{
    ready();
    std::vector<std::string> answers;
    std::mutex mutex;
    ASSERT_TRUE(session->subscribePage(
        {"d1", "pg1"}, boost::make_shared<WBSubscribePageResponseHandler>([&](const WBSubscribePageData& d) {
            const std::lock_guard<std::mutex> lock(mutex);
            answers.push_back(d.code);
        })));
    // The request must have reached the peer before the close, so that it is truly waiting for its
    // response when the connection ends.
    peer.waitFor("frames");
    peer.closeConnection(1001, "restart");
    ASSERT_TRUE(reaches(LIVE_SESSION_STATE_DISCONNECTED));
    // The handler's call is awaited separately, since the state can be seen as DISCONNECTED before
    // the handler has run.
    ASSERT_TRUE(eventually([&] {
        const std::lock_guard<std::mutex> lock(mutex);
        return !answers.empty();
    }));
    ui->run([] {});  // anything still on its way has arrived
    const std::lock_guard<std::mutex> lock(mutex);
    // The waiting request gets the same code, 600, that the session reports for a close with 1001,
    // and gets it just once.
    EXPECT_EQ(answers, std::vector<std::string>{"600"});
}

TEST_F(LiveServer, WaitingRequestsAreToldWhenAReconnectReplacesTheirConnection)
{
    ready();
    // The answer goes into the same list as the session's own events. The exact comparison below
    // thus also shows that a reconnect raises neither "failed" nor "disconnected".
    ASSERT_TRUE(session->subscribePage(
        {"d1", "pg1"}, boost::make_shared<WBSubscribePageResponseHandler>(
                           [&](const WBSubscribePageData& d) { reports.add(d.code + " " + d.description); })));
    peer.waitFor("frames");
    // Remembers which connection carried the request, so that the wait below is for that one to
    // close and not its replacement.
    const int first = peer.frames().at(0).connection;
    ASSERT_EQ(session->reconnectToLiveServer(), 0);
    peer.waitFor("closed", 1, first);
    ASSERT_TRUE(eventually([&] { return !reports.all().empty(); }));
    ui->run([] {});  // anything still on its way has arrived
    EXPECT_EQ(reports.all(), std::vector<std::string>{"600 the connection ended before the response arrived"});
    // The new connection carries on where the old one ended.
    peer.waitFor("connections", 2);
    ASSERT_TRUE(reaches(LIVE_SESSION_STATE_CONNECTED));
    // READY is not carried over: the new connection starts at CONNECTED and needs a document list
    // again.
    conference.sendDocuments({}, "");
    ASSERT_TRUE(reaches(LIVE_SESSION_STATE_READY));
}

TEST_F(LiveServer, TheCloseReasonIsLoggedWithoutTheTokenInAnyForm)
{
    ready();
    // As itself, percent-encoded as the URL carried it, and as JSON writes it.
    peer.closeConnection(4001, "tok&en/1 tok%26en%2F1 tok&en\\/1");
    ASSERT_TRUE(reaches(LIVE_SESSION_STATE_DISCONNECTED));
    // Each of the three forms in the reason is replaced by its own "***", and the spaces between
    // them stay.
    EXPECT_TRUE(log.has("  Remote_e_reason : *** *** ***"));
    for (const char* secret : {"tok&en/1", "tok%26en%2F1", "tok&en\\/1"}) {
        EXPECT_FALSE(log.mentions(secret)) << secret;
    }
}

TEST_F(LiveServer, ADeeplyNestedMessageIsDroppedAndTheSessionGoesOn)
{
    ready();
    session->deleteDocumentEvent().connect([&](const lss::LSDeleteDocumentMsg_tag& d) {
        reports.add("delete " + d.documentID.str());
    });
    // 300 KB of nested objects, as the transport thread once overflowed its stack on.
    std::string deep = R"({"event":"deleteDocument","data":)";
    // Each level adds five characters here and one closing brace below: 50000 times 6 gives the
    // 300 KB.
    for (int i = 0; i < 50000; ++i) {
        deep += R"({"a":)";
    }
    // The last brace closes the outer message. The text is well-formed JSON, so its depth is what
    // sets it apart from an ordinary message.
    deep += "1" + std::string(50000, '}') + "}";
    peer.sendText(deep);
    // Sent after the deep message on the same connection, so its arrival shows that the transport
    // is still reading.
    conference.sendEvent("deleteDocument", R"("d1")");
    ASSERT_TRUE(eventually([&] { return !reports.all().empty(); }));
    // Had the deep message been delivered as well, there would be a second "delete" entry.
    EXPECT_EQ(reports.all(), std::vector<std::string>{"delete d1"});
    EXPECT_EQ(session->state(), LIVE_SESSION_STATE_READY);
}

// Also while a storage or an editor still holds the session object: the
// transport, parked meanwhile, then goes on its own thread once the hand-over
// that waited has been let go.
TEST(LiveServerTeardown, LettingGoWhileTheTransportWaitsForTheUiThreadNeverBlocks)
{
    for (const bool othersHoldIt : {false, true}) {
        SCOPED_TRACE(othersHoldIt ? "the object is held by others" : "nobody else holds the object");
        LogCapture log;
        LivePeer peer;
        LiveConference conference(peer);
        const auto dispatcher = boost::make_shared<WatchedDispatcher>();
        auto core = ostra::testing::testCore();
        // Watches the core without owning it, and has to be taken before the core is moved into
        // the session. A shared pointer kept here would stop it from ever expiring.
        const std::weak_ptr<void> transport = core;
        auto session = LiveServerSession::create(dispatcher, std::move(core));
        ASSERT_EQ(session->connectToLiveServer(peer.url(), "conf1", "t", "p1"), 0);
        peer.waitFor("connections");
        ASSERT_TRUE(eventually([&] { return session->state() == LIVE_SESSION_STATE_CONNECTED; }));
        int fired = 0;
        session->deleteDocumentEvent().connect([&](const auto&) { ++fired; });
        const auto watch = lifeOf(*session);
        // Plays the part of another owner in the second round; in the first it is null and the
        // session pointer is the only owner in this test.
        const auto held = othersHoldIt ? session->shared_from_this() : nullptr;
        bool stoppedAtOnce = true;
        dispatcher->ui.run([&] {
            // The transport's thread hands the event over while this thread is busy.
            conference.sendEvent("deleteDocument", R"("d1")");
            // Without this wait the session could be let go before the event arrived, and the case
            // under test, a transport thread waiting for this very thread, would not come about.
            dispatcher->awaitCaller();
            // Runs on the UI thread. If letting go waited for the transport's thread to finish,
            // each thread would wait for the other and the test would hang here.
            session.reset();
            // Read while the UI thread is still busy, since the waiting hand-over is released once
            // this function returns.
            stoppedAtOnce = transport.expired();
        });
        EXPECT_FALSE(stoppedAtOnce) << "the transport's thread still waited in its hand-over";
        // The session, or its transport, ends on the transport's thread once it has been let go there.
        ASSERT_TRUE(eventually([&] { return transport.expired(); }));
        // The transport has ended by now, but the session object lives on for as long as its other
        // owner holds it.
        if (othersHoldIt) {
            EXPECT_FALSE(watch.expired());
        } else {
            EXPECT_TRUE(eventually([&] { return watch.expired(); }));
        }
        // The event had been handed over but not yet delivered when the session was let go, so its
        // handler must not run any more.
        EXPECT_EQ(fired, 0);
        if (held) {
            // A session whose transport has gone refuses new requests by returning false.
            EXPECT_FALSE(held->subscribeDocument("d1", {}));
        }
    }
}

// Two participants in one process, each session on its own transport, send
// their first frames at the same moment from their own threads. Under
// ThreadSanitizer nothing may race there but the one race of websocketpp's
// that tests/tsan.supp lets pass.
TEST(TwoSessions, SendTheirFirstFramesAtOnce)
{
    LivePeer peer;
    LiveConference conference(peer);
    const auto ui = boost::make_shared<ostra::testing::UiThreadDispatcher>();
    std::vector<boost::shared_ptr<LiveServerSession>> sessions;
    for (const char* participant : {"p1", "p2"}) {
        // Each session gets a core of its own, while the UI dispatcher is shared by both.
        const auto session = LiveServerSession::create(ui, ostra::testing::testCore());
        ASSERT_EQ(session->connectToLiveServer(peer.url(), "conf1", "t", participant), 0);
        ASSERT_TRUE(eventually([&] { return session->state() == LIVE_SESSION_STATE_CONNECTED; }));
        conference.sendDocuments({}, "");
        ASSERT_TRUE(eventually([&] { return session->state() == LIVE_SESSION_STATE_READY; }));
        sessions.push_back(session);
    }
    // Serves as a starting gate: the threads wait on the future until the value is set, so both
    // send as close together as possible.
    std::promise<void> start;
    const std::shared_future<void> started = start.get_future().share();
    std::atomic<int> sent{0};
    std::vector<std::thread> senders;
    for (const auto& session : sessions) {
        // Each thread gets its own copy of the shared future, as waiting from several threads
        // calls for. The copied session pointer keeps the session alive while its thread runs.
        senders.emplace_back([&sent, started, session] {
            started.wait();
            sent += session->openSketchBook({}) ? 1 : 0;
        });
    }
    start.set_value();
    // Joining makes the count final and ends the threads' hold on the sessions before these are
    // let go below.
    for (auto& sender : senders) {
        sender.join();
    }
    EXPECT_EQ(sent, 2);
    peer.waitFor("frames", 2);
    const auto frames = peer.frames();
    ASSERT_EQ(frames.size(), 2u);
    // Two frames on different connections mean one from each session.
    EXPECT_NE(frames[0].connection, frames[1].connection);
    // Taken by reference, so that reset() empties the pointer in the vector itself; with a copy
    // the vector would keep the session alive and the watch would not expire.
    for (auto& session : sessions) {
        const auto watch = lifeOf(*session);
        session.reset();
        EXPECT_TRUE(eventually([&] { return watch.expired(); }));
    }
}

}  // namespace
}  // namespace session_tests
