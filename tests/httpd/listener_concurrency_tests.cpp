/*
 * Sixteen clients send requests at once while another thread keeps switching the listener between
 * two sinks. Both sinks record what they are asked, so their counts together must equal the
 * requests sent. That shows a swap neither loses a call nor sends it to both sinks.
 */
#include "CurlClient.h"
#include "ListenerUnderTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

using httpd_test::CurlClient;
using httpd_test::ListenerUnderTest;
using httpd_test::TestSink;

TEST(ListenerConcurrency, SinksAreCalledFromManyConnectionsWhileBeingReplaced)
{
    constexpr int kClients = 16;
    constexpr int kRoundsPerClient = 25;
    ListenerUnderTest served;
    ASSERT_EQ(served.startResult, LISTENER_START_OK);
    const auto other = boost::make_shared<TestSink>();

    std::atomic<int> failures{0};
    std::atomic<bool> clientsDone{false};
    std::thread swapper([&] {
        // Bounded: at most this many swaps even if the clients are slow.
        for (int i = 0; i < 20000 && !clientsDone; ++i) {
            served.listener->setEventSink(i % 2 ? served.sink : other);
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            CurlClient client;  // keep-alive on one connection per client
            const std::string host = c % 2 ? "127.0.0.1" : "[::1]";
            for (int r = 0; r < kRoundsPerClient; ++r) {
                const std::string token = std::to_string(c) + "-" + std::to_string(r);
                // The join is sent only if the alive answer was right, so one failed round also
                // lowers the join count.
                if (client.perform({served.url(host, "/api/alive/")}).body !=
                        "{\"message\":\"idle\"}" ||
                    client.perform(
                              {served.url(host, "/api/joinConference/?portal=p&token=" + token)})
                            .status != 200) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& client : clients) client.join();
    // The flag is set after the clients have ended, so swapping can overlap their requests;
    // joining the swapper leaves the sinks quiet before they are read.
    clientsDone = true;
    swapper.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(served.sink->statusCalls() + other->statusCalls(), kClients * kRoundsPerClient);
    // Tokens such as 3-7 are unique per client and round, giving 16 * 25 = 400 different ones.
    std::set<std::string> tokens;
    for (const auto& sink : {served.sink, other}) {
        for (const auto& call : sink->joins()) tokens.insert(call.token);
    }
    EXPECT_EQ(tokens.size(), static_cast<std::size_t>(kClients * kRoundsPerClient));
}

}  // namespace
