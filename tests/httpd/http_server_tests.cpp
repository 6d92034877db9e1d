/*
 * Tests HttpServer over real loopback connections: idle closing, stopping, the connection cap and
 * recovery when descriptors run out. Tests of the idle time use 100 ms, while the others use an
 * hour so that idleness cannot be what closes a connection. RawConnection gives up reading after
 * 20 s without data, which turns a server that fails to close into a failed check instead of a
 * hang. The last test drives the scheduler without a server.
 */
#include "RawConnection.h"
#include "httpd/HttpScheduler.h"
#include "httpd/HttpServer.h"

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

namespace {

using httpd_test::RawConnection;
using n7httpd::HttpLimits;
using n7httpd::HttpServer;

// A server on 127.0.0.1 with one route and the given idle time; the route
// runs duringCall, when set, before it answers "ok".
struct ServerUnderTest {
    explicit ServerUnderTest(std::chrono::milliseconds idle, std::size_t maxConnections = 64,
                             std::size_t threads = 2, std::function<void()> duringCall = {})
        : server(threads, HttpLimits{1024, 1024, idle, maxConnections})
    {
        // The route captures its own copy of duringCall, but what that callback refers to must
        // still outlive the server.
        server.addResource("/ok",
                           [duringCall](const n7httpd::HttpRequest&, n7httpd::HttpAnswer& answer) {
                               if (duringCall) duringCall();
                               answer.contentType = "text/plain";
                               answer.body = "ok";
                           });
        // Port 0 lets the system pick a free port, which server.port() reports after the start.
        server.setEndpoint({boost::asio::ip::make_address("127.0.0.1"), 0});
        server.start();
    }
    HttpServer server;
};

TEST(HttpServer, ClosesConnectionsIdleOrStalledPastTheIdleTime)
{
    ServerUnderTest served(std::chrono::milliseconds(100));
    // Three places to stall: before any byte, inside the headers, and inside a body with 3 of its
    // 10 announced bytes.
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
    // The request does not ask for a close, so this returns because the idle time ran out after
    // the answer.
    const std::string reply = connection.readUntilClosed();
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
    EXPECT_EQ(reply.substr(reply.size() - 2), "ok");
}

TEST(HttpServer, StopClosesOpenConnections)
{
    ServerUnderTest served(std::chrono::hours(1));
    RawConnection idle("127.0.0.1", served.server.port());
    RawConnection midRequest("127.0.0.1", served.server.port());
    // The header block is left unfinished, so stop meets both a silent connection and a half-read
    // request.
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
    // The first server still holds this port, so binding the second one to it must fail.
    second.setEndpoint({boost::asio::ip::make_address("127.0.0.1"), first.server.port()});
    EXPECT_THROW(second.start(), boost::system::system_error);
    EXPECT_FALSE(second.isListening());
}

constexpr char kOkRequest[] = "GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

bool answersOk(RawConnection& connection)
{
    connection.send(kOkRequest);
    // Stopping at the blank line plus body leaves the connection open for another request.
    const std::string reply = connection.readUntilEnd("\r\n\r\nok");
    return reply.rfind("HTTP/1.1 200 OK\r\n", 0) == 0;
}

TEST(HttpServer, AConnectionBeyondTheCapClosesTheOneIdleTheLongest)
{
    ServerUnderTest served(std::chrono::hours(1), 3);
    std::vector<std::unique_ptr<RawConnection>> held;
    // Each connection is answered before the next one opens, so held[0] has been idle the longest
    // when the fourth arrives at the cap of 3.
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawConnection>("127.0.0.1", served.server.port()));
        ASSERT_TRUE(answersOk(*held.back())) << i;
    }
    RawConnection newest("127.0.0.1", served.server.port());
    EXPECT_TRUE(answersOk(newest));
    EXPECT_TRUE(held[0]->closedByServer());
    EXPECT_TRUE(answersOk(*held[1]));
    EXPECT_TRUE(answersOk(*held[2]));
}

// Holds the handlers of one route until the test opens it.
struct Gate {
    // Handlers and the test wait on the same condition variable, so both sides use notify_all.
    // Once open is set it stays set, and later handlers pass straight through.
    void pass()
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++waiting;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    void waitForWaiting(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return waiting >= count; });
    }
    void openUp()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    int waiting = 0;
    bool open = false;
};

TEST(HttpServer, AConnectionBeyondTheCapIsRefusedWhileEveryHeldOneIsBusy)
{
    // Declared before the server so that it is destroyed after it; the route's callback holds a
    // reference to it.
    Gate gate;
    // The cap is 2 but there are 3 threads: two blocked handlers leave one thread to refuse the
    // extra connection.
    ServerUnderTest served(std::chrono::hours(1), 2, 3, [&gate] { gate.pass(); });
    std::vector<std::unique_ptr<RawConnection>> busy;
    for (int i = 0; i < 2; ++i) {
        busy.push_back(std::make_unique<RawConnection>("127.0.0.1", served.server.port()));
        busy.back()->send(kOkRequest);
    }
    // Until both handlers are inside the gate, a held connection could still count as idle and be
    // closed in place of the new one.
    gate.waitForWaiting(2);
    RawConnection refused("127.0.0.1", served.server.port());
    // Taken while both handlers are still blocked; the gate opens only afterwards, so no held
    // connection can have become idle.
    const bool closed = refused.closedByServer();
    gate.openUp();
    EXPECT_TRUE(closed);
    for (auto& connection : busy) {
        EXPECT_EQ(connection->readUntilEnd("\r\n\r\nok").rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    }
}

// Descriptors in use by this process, so that the limit can be set just above them.
int highestOpenDescriptor()
{
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    return highest;
}

std::chrono::nanoseconds processCpuTime()
{
    // Counts the CPU time of all threads in the process, so a server thread spinning in accept
    // shows up here, while sleeping threads add nothing.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Out of descriptors, a pending connection fails every accept at once: the
// server must wait between tries rather than spin, and serve once some are free.
TEST(HttpServer, AcceptFailuresBackOffAndServeOnceDescriptorsAreFree)
{
    ServerUnderTest served(std::chrono::hours(1));
    // While the descriptors are used up the server should do nothing but try
    // to accept: UBSan's first check of a type makes a pipe, which would fail
    // and report a false type error. So every type has been seen once, and
    // the last answer has been written, once the server has closed this one.
    RawConnection quiet("127.0.0.1", served.server.port());
    quiet.send("GET /ok HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    ASSERT_EQ(quiet.readUntilClosed().rfind("HTTP/1.1 200 OK\r\n", 0), 0u);

    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &original), 0);
    rlimit lowered = original;
    // The limit is one above the highest number that may be handed out: with 20 as the highest
    // open descriptor it becomes 36, and numbers up to 35 remain usable.
    lowered.rlim_cur = static_cast<rlim_t>(highestOpenDescriptor() + 16);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> fillers;
    // Opens until the limit is hit, which also fills any gaps among the lower numbers.
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) fillers.push_back(fd);
    // One descriptor for a client; the server finds none for its side.
    ::close(fillers.back());
    fillers.pop_back();
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(served.server.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The kernel completes the handshake in the listen queue, so connect succeeds although the
    // server cannot accept yet.
    const bool connected = client >= 0 && ::connect(client, reinterpret_cast<sockaddr*>(&address),
                                                    sizeof address) == 0;

    const auto wallStart = std::chrono::steady_clock::now();
    const auto cpuStart = processCpuTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto cpu = processCpuTime() - cpuStart;
    const auto wall = std::chrono::steady_clock::now() - wallStart;
    // Descriptors and limit are restored before the first ASSERT below, because a failing ASSERT
    // leaves the test at once.
    for (int fd : fillers) ::close(fd);
    setrlimit(RLIMIT_NOFILE, &original);

    ASSERT_TRUE(connected);
    // Over about 500 ms of waiting this allows some 125 ms of CPU time; one spinning thread would
    // use nearly all 500.
    EXPECT_LT(cpu, wall / 4);
    const timeval timeout{20, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // The array's terminating zero is not sent. MSG_NOSIGNAL makes a closed peer an error here
    // instead of a SIGPIPE that ends the process.
    ASSERT_EQ(::send(client, kOkRequest, sizeof kOkRequest - 1, MSG_NOSIGNAL),
              static_cast<ssize_t>(sizeof kOkRequest - 1));
    char reply[256] = {};
    // Reading at most 255 bytes keeps the last zero in place, so the buffer can be used as a
    // string.
    EXPECT_GT(::recv(client, reply, sizeof reply - 1, 0), 0);
    EXPECT_EQ(std::string(reply).rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
    ::close(client);
}

TEST(HttpScheduler, AThrowingHandlerLeavesTheWorkerRunning)
{
    // With a single worker, the second piece of work can run only if that thread survived the
    // exception from the first.
    n7httpd::HttpScheduler scheduler(1);
    scheduler.startThreads();
    std::promise<void> ranAfter;
    boost::asio::post(scheduler.context(), [] { throw std::bad_alloc(); });
    boost::asio::post(scheduler.context(), [&ranAfter] { ranAfter.set_value(); });
    EXPECT_EQ(ranAfter.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

}  // namespace
