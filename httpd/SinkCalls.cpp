/*
 * Counts running sink calls under a mutex and marks their threads, so a release can wait for them
 * or notice that it comes from inside one.
 */
#include "httpd/SinkCalls.h"

namespace n7httpd {
namespace {

// Sink calls do not nest, so one per thread.
thread_local const SinkCalls* currentCalls = nullptr;

}  // namespace

bool SinkCalls::enter()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return false;
    ++running_;
    currentCalls = this;
    return true;
}

void SinkCalls::leave()
{
    currentCalls = nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    --running_;
    ended_.notify_all();
}

bool SinkCalls::runsOnThisThread() const { return currentCalls == this; }

void SinkCalls::closeAndWait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Set under the mutex that enter takes, so a call is either counted already or refused.
    closed_ = true;
    ended_.wait(lock, [this] { return running_ == 0; });
}

}  // namespace n7httpd
