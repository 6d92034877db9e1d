#pragma once

#include "common/IDispatcher.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace host {

// A thread running a queue of posted work: the host's user-interface loop,
// and the downloader's transfer thread. As the core's dispatcher, invoke
// returns once the action has run there; from the loop's own thread it runs
// at once. After stop nothing more runs and no caller waits.
class WorkLoop : public ostra::core::utils::IDispatcher {
public:
    WorkLoop();
    ~WorkLoop();

    WorkLoop(const WorkLoop&) = delete;
    WorkLoop& operator=(const WorkLoop&) = delete;

    void invoke(const ostra::core::platform::Action& action) override;

    // Queues work and returns; dropped after stop.
    void post(std::function<void()> work);
    // Runs work on the loop and waits; its exception reaches the caller. Does
    // nothing after stop.
    void run(const std::function<void()>& work);
    bool onLoopThread() const;
    // Ends the thread once the running work is done; queued work is dropped
    // (destroyed on the calling thread). Not from the loop itself.
    void stop();

private:
    // What a caller of run waits for: its work taken from the queue and done.
    struct Waiting {
        bool taken = false;
        bool done = false;
        std::exception_ptr error;
    };
    struct Entry {
        std::function<void()> work;
        std::shared_ptr<Waiting> waiting;  // empty for posted work
    };

    void loop();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Entry> queue_;
    bool stopping_ = false;
    std::thread thread_;
    std::thread::id threadId_;
};

}  // namespace host
