// The host's user-interface loop: nobody waits for ever on work that stop
// dropped, and the loop's own thread never waits for itself.
#include "host/WorkLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(WorkLoopTest, AWaitingCallerIsReleasedWhenStopDropsItsWork)
{
    host::WorkLoop loop;
    std::promise<void> release;
    std::promise<void> busy;
    loop.post([&] {
        busy.set_value();
        release.get_future().wait();
    });
    busy.get_future().wait();

    std::atomic<bool> ran{false};
    std::atomic<bool> calling{false};
    std::thread caller([&] {
        calling = true;
        loop.run([&] { ran = true; });
    });
    while (!calling) {
        std::this_thread::yield();
    }
    // Most likely queued by now behind the busy work; stop drops it, and the
    // caller returns while the busy work still runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::thread stopper([&] { loop.stop(); });
    caller.join();
    release.set_value();
    stopper.join();
    EXPECT_FALSE(ran);
    // After stop nothing runs and nothing waits.
    loop.run([&] { ran = true; });
    loop.post([&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST(WorkLoopTest, WorkOnTheLoopRunsNestedWorkAtOnceAndExceptionsReachTheCaller)
{
    host::WorkLoop loop;
    std::vector<int> order;
    loop.run([&] {
        order.push_back(1);
        EXPECT_TRUE(loop.onLoopThread());
        loop.run([&] { order.push_back(2); });
        order.push_back(3);
    });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(loop.onLoopThread());
    EXPECT_THROW(loop.run([] { throw std::runtime_error("failed on the loop"); }), std::runtime_error);
    // The loop goes on after a failure.
    loop.run([&] { order.push_back(4); });
    EXPECT_EQ(order.back(), 4);
}

}  // namespace
