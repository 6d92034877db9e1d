#pragma once

#include "common/IDispatcher.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ostra::testing {

// A stand-in for the host's user-interface thread: actions run on its own
// thread, invoke returns once they have run, and a call made on that thread
// runs at once. After shutdown nothing more runs and no caller waits.
class UiThreadDispatcher : public ostra::core::utils::IDispatcher {
public:
    UiThreadDispatcher();
    ~UiThreadDispatcher();

    UiThreadDispatcher(const UiThreadDispatcher&) = delete;
    UiThreadDispatcher& operator=(const UiThreadDispatcher&) = delete;

    void invoke(const ostra::core::platform::Action& action) override;

    // Runs work on the user-interface thread and waits for it.
    void run(const std::function<void()>& work);
    bool isUiThread() const;
    // Blocks until that many actions from other threads wait behind the one
    // that runs: a test knows that its work was handed over, not only sent.
    void waitUntilWaiting(std::size_t count);
    // Ends the thread once the running action is done; queued ones are dropped.
    void shutdown();
    // The next count invokes from other threads throw instead of running, as
    // a failing host dispatcher's do; run is not affected.
    void failNextHandOvers(std::size_t count);

private:
    struct Job {
        const ostra::core::platform::Action* action;
        bool finished = false;
    };

    void deliver(const ostra::core::platform::Action& action);
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    std::size_t failing_ = 0;
    std::thread thread_;
    std::thread::id threadId_;
};

}  // namespace ostra::testing
