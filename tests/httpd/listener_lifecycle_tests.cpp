/*
 * These tests take a listener through start, stop, restart, sink replacement and release, and
 * judge it by its result codes, its reported ports and real requests to both loopback addresses.
 * Start tries IPv4 first and IPv6 second, so its result tells which server failed and what still
 * listens. The later tests block or act inside a sink call, using promises instead of delays to
 * fix the order of events between the test thread and the server's threads.
 */
#include "CurlClient.h"
#include "ListenerUnderTest.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using boost::asio::ip::tcp;
using httpd_test::fetch;
using httpd_test::ListenerUnderTest;
using httpd_test::TestSink;

bool aliveAnswers(const ListenerUnderTest& served, const std::string& host)
{
    return fetch({served.url(host, "/api/alive/")}).status == 200;
}

// Holds a listening socket on a loopback address at a port the system picks.
struct PortHolder {
    explicit PortHolder(const char* address) : acceptor(context)
    {
        const tcp::endpoint endpoint(boost::asio::ip::make_address(address), 0);
        acceptor.open(endpoint.protocol());
        // This must come before bind. It keeps the socket off IPv4, so a holder on ::1 leaves the
        // same port number free there.
        if (endpoint.protocol() == tcp::v6()) acceptor.set_option(boost::asio::ip::v6_only(true));
        acceptor.bind(endpoint);
        acceptor.listen();
    }
    // The endpoint was bound with port 0, so the real number is known only by asking the socket.
    std::uint16_t port() const { return acceptor.local_endpoint().port(); }

    boost::asio::io_context context;
    tcp::acceptor acceptor;
};

TEST(ListenerLifecycle, NothingListensBeforeStart)
{
    const auto listener = RequestListener::createInstance();
    const auto ports = n7httpd::listeningPorts(*listener);
    EXPECT_EQ(ports.ipv4, 0);
    EXPECT_EQ(ports.ipv6, 0);
}

TEST(ListenerLifecycle, PortZeroStartsBothServersOnPortsOfTheSystemsChoice)
{
    ListenerUnderTest served;
    ASSERT_EQ(served.startResult, LISTENER_START_OK);
    EXPECT_NE(served.ports.ipv4, 0);
    EXPECT_NE(served.ports.ipv6, 0);
    EXPECT_TRUE(aliveAnswers(served, "127.0.0.1"));
    EXPECT_TRUE(aliveAnswers(served, "[::1]"));
}

TEST(ListenerLifecycle, SecondStartAnswersIpv4FailedAndChangesNothing)
{
    ListenerUnderTest served;
    ASSERT_EQ(served.startResult, LISTENER_START_OK);
    // Port 0 can't be busy, so the failure comes from the server already listening and not from a
    // port conflict.
    EXPECT_EQ(served.listener->start(0), LISTENER_START_IPV4_FAILED);
    const auto ports = n7httpd::listeningPorts(*served.listener);
    EXPECT_EQ(ports.ipv4, served.ports.ipv4);
    EXPECT_EQ(ports.ipv6, served.ports.ipv6);
    EXPECT_TRUE(aliveAnswers(served, "127.0.0.1"));
}

TEST(ListenerLifecycle, StopClosesBothAndStartListensAgain)
{
    ListenerUnderTest served;
    ASSERT_EQ(served.startResult, LISTENER_START_OK);
    served.listener->stop();
    EXPECT_EQ(fetch({served.url("127.0.0.1", "/api/alive/")}).error, CURLE_COULDNT_CONNECT);
    EXPECT_EQ(fetch({served.url("[::1]", "/api/alive/")}).error, CURLE_COULDNT_CONNECT);
    served.listener->stop();  // stopping twice is harmless

    // The same ports again: a restart must not trip over the old sockets.
    const std::uint16_t port = served.ports.ipv4;
    // One number is now used for both servers, while the first start let the system pick each
    // port. The IPv6 port may therefore change, which is why the ports are read again before the
    // next requests.
    ASSERT_EQ(served.listener->start(port), LISTENER_START_OK);
    served.ports = n7httpd::listeningPorts(*served.listener);
    EXPECT_EQ(served.ports.ipv4, port);
    EXPECT_TRUE(aliveAnswers(served, "127.0.0.1"));
    EXPECT_TRUE(aliveAnswers(served, "[::1]"));
}

TEST(ListenerLifecycle, BusyIpv4PortAnswersIpv4FailedAndTriesNoIpv6)
{
    PortHolder holder("127.0.0.1");
    const auto listener = RequestListener::createInstance();
    EXPECT_EQ(listener->start(holder.port()), LISTENER_START_IPV4_FAILED);
    const auto ports = n7httpd::listeningPorts(*listener);
    EXPECT_EQ(ports.ipv4, 0);
    EXPECT_EQ(ports.ipv6, 0);
}

// A failed IPv6 start is a partial success: the result names the failure, yet IPv4 stays up and
// its port is reported, while the IPv6 port reads 0.
TEST(ListenerLifecycle, BusyIpv6PortAnswersIpv6FailedAndKeepsIpv4Listening)
{
    PortHolder holder("::1");
    ListenerUnderTest served;
    // The helper has already started the listener on other ports, and a start while IPv4 listens
    // would fail before it reached the held port.
    served.listener->stop();
    ASSERT_EQ(served.listener->start(holder.port()), LISTENER_START_IPV6_FAILED);
    served.ports = n7httpd::listeningPorts(*served.listener);
    EXPECT_EQ(served.ports.ipv4, holder.port());
    EXPECT_EQ(served.ports.ipv6, 0);
    EXPECT_TRUE(aliveAnswers(served, "127.0.0.1"));
    // IPv4 still listens, so the next start stops at the first row.
    EXPECT_EQ(served.listener->start(holder.port()), LISTENER_START_IPV4_FAILED);
}

TEST(ListenerLifecycle, ReplacedSinkIsNoLongerAsked)
{
    ListenerUnderTest served;
    ASSERT_EQ(served.startResult, LISTENER_START_OK);
    const auto busy = boost::make_shared<TestSink>();
    busy->status = HTTPD_STATUS_BUSY;
    served.listener->setEventSink(busy);
    EXPECT_EQ(fetch({served.url("127.0.0.1", "/api/alive/")}).body, "{\"message\":\"busy\"}");
    EXPECT_EQ(served.sink->statusCalls(), 0);
    EXPECT_EQ(busy->statusCalls(), 1);
}

// A sink whose calls wait until the test lets them go on.
struct GatedSink : TestSink {
    GatedSink() : released(release.get_future())
    {
        duringCall = [this] {
            entered.set_value();
            released.wait();
        };
    }
    std::promise<void> entered;
    std::promise<void> release;
    // It is initialised from release, so it has to be declared after it.
    std::future<void> released;
};

TEST(ListenerLifecycle, ReplacedSinkStaysAliveUntilItsRunningCallEnds)
{
    ListenerUnderTest served;
    ASSERT_EQ(served.startResult, LISTENER_START_OK);
    auto gated = boost::make_shared<GatedSink>();
    // A weak pointer lets the test see when the sink dies without keeping it alive.
    const boost::weak_ptr<GatedSink> watch = gated;
    served.listener->setEventSink(gated);
    auto reply = std::async(std::launch::async,
                            [&] { return fetch({served.url("127.0.0.1", "/api/alive/")}); });
    // Waiting here makes sure the call is inside the old sink before that sink is replaced.
    gated->entered.get_future().wait();

    served.listener->setEventSink(served.sink);
    // The promise is moved out because the test is about to give up its pointer to the sink. The
    // future inside the sink stays tied to the same shared state, so the call can still be let go
    // from here.
    auto release = std::move(gated->release);
    gated.reset();
    EXPECT_FALSE(watch.expired());  // the running call holds it
    release.set_value();
    EXPECT_EQ(reply.get().body, "{\"message\":\"idle\"}");
    // By the time the client has its reply, the server must have dropped its reference too.
    EXPECT_TRUE(watch.expired());
}

// Whether something listens on the IPv4 loopback at port.
bool listensOn(std::uint16_t port)
{
    boost::asio::io_context context;
    tcp::socket socket(context);
    boost::system::error_code error;
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port}, error);
    return !error;
}

// What happened, in order, across the host's and the workers' threads.
struct EventLog {
    void add(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
    }
    // Returns a copy made under the lock, so the caller can compare it while other threads go on
    // adding.
    std::vector<std::string> all()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    std::mutex mutex;
    std::vector<std::string> events;
};

// The release runs on its own thread because it has to block while the sink call is held at the
// gate. If it returned early, "released" would be logged before "call ended".
TEST(ListenerLifecycle, ReleaseStopsBothServersAndReturnsOnlyAfterTheRunningSinkCall)
{
    auto served = std::make_unique<ListenerUnderTest>();
    ASSERT_EQ(served->startResult, LISTENER_START_OK);
    const std::uint16_t port = served->ports.ipv4;
    EventLog log;
    const auto gated = boost::make_shared<GatedSink>();
    // The capture copies the old duringCall before the assignment replaces it, so inner is the
    // gate itself and not this lambda calling itself. The log entry is written while the sink call
    // is still running.
    gated->duringCall = [&log, inner = gated->duringCall] {
        inner();
        log.add("call ended");
    };
    served->listener->setEventSink(gated);
    // The address is built now and captured by value, since served is destroyed while the request
    // is running.
    const std::string url = served->url("127.0.0.1", "/api/alive/");
    auto reply = std::async(std::launch::async, [url] { return fetch({url}); });
    gated->entered.get_future().wait();

    auto released = std::async(std::launch::async, [&] {
        served.reset();
        log.add("released");
    });
    // The release has begun once nothing listens; bounded for a release that
    // returns without stopping anything.
    for (int i = 0; i < 500 && listensOn(port) &&
                    released.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready;
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    gated->release.set_value();
    released.get();
    reply.get();  // answered or cut off, but over
    EXPECT_EQ(log.all(), (std::vector<std::string>{"call ended", "released"}));

    // Nothing is served or asked after the release, and the port is free again.
    EXPECT_EQ(fetch({url}).error, CURLE_COULDNT_CONNECT);
    EXPECT_EQ(gated->statusCalls(), 1);
    const auto next = RequestListener::createInstance();
    // Only the IPv4 result matters: the first IPv6 server had a port of its own, so this number
    // may be in use on IPv6 by something else.
    EXPECT_NE(next->start(port), LISTENER_START_IPV4_FAILED);
}

// A host that drops its listener from inside the sink call.
struct ReleasingSink : TestSink {
    ReleasingSink()
    {
        duringCall = [this] {
            listener.reset();
            released.set_value();
        };
    }
    boost::shared_ptr<RequestListener> listener;
    std::promise<void> released;
};

TEST(ListenerLifecycle, ReleasingTheListenerInsideASinkCallDoesNotHang)
{
    // The test keeps its own pointer, so the sink outlives the listener that is destroyed inside
    // its call.
    const auto sink = boost::make_shared<ReleasingSink>();
    boost::weak_ptr<RequestListener> watch;
    std::string url;
    {
        ListenerUnderTest served;
        ASSERT_EQ(served.startResult, LISTENER_START_OK);
        url = served.url("127.0.0.1", "/api/joinConference/?token=t&portal=p");
        sink->listener = served.listener;
        served.listener->setEventSink(sink);
        watch = served.listener;
    }
    fetch({url});  // the listener goes away while answering: any outcome but a hang
    // The client may be cut off before the sink call is done, so the checks wait for this signal,
    // which is set after the reset.
    sink->released.get_future().wait();
    EXPECT_EQ(sink->joins().size(), 1u);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
