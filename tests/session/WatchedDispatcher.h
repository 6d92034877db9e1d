#pragma once

#include "testing/UiThreadDispatcher.h"

#include <condition_variable>
#include <mutex>

namespace session_tests {

// Tells the test when a caller has started waiting for the user-interface thread.
class WatchedDispatcher : public ostra::core::utils::IDispatcher {
public:
    void invoke(const ostra::core::platform::Action& action) override
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ++waiting_;
        }
        changed_.notify_all();
        ui.invoke(action);
    }
    void awaitCaller()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return waiting_ > 0; });
    }

    ostra::testing::UiThreadDispatcher ui;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
};

}  // namespace session_tests
