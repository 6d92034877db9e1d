#pragma once

#include <condition_variable>
#include <mutex>

namespace n7httpd {

// The host's sink calls that are running on the worker threads. The host's
// release closes them: no call starts afterwards, and it waits for the
// running ones unless it comes from inside one of them.
class SinkCalls {
public:
    // False once closed; else the call runs on this thread until leave.
    bool enter();
    void leave();
    bool runsOnThisThread() const;
    // Returns when no call runs.
    void closeAndWait();

    // Leaves on destruction, so that a throwing sink still counts as done.
    class Leave {
    public:
        explicit Leave(SinkCalls& calls) : calls_(calls) {}
        ~Leave() { calls_.leave(); }
        Leave(const Leave&) = delete;
        Leave& operator=(const Leave&) = delete;

    private:
        SinkCalls& calls_;
    };

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    int running_ = 0;
    bool closed_ = false;
};

}  // namespace n7httpd
