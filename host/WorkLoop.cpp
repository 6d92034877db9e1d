/*
 * Runs queued work one after another on a thread of its own. post leaves work and goes on, run
 * waits for its end and rethrows its exception, and invoke is run for a platform action. Queue,
 * stop flag and waiting records share one mutex and one condition variable, which is why wakes go
 * to all waiting threads. stop ends the loop without draining the queue, and work posted
 * afterwards is dropped.
 */
#include "WorkLoop.h"

#include "platform/ostraplatcli/Action.h"

#include <iostream>

namespace host {
namespace {

void report(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        std::cerr << "qorvwb-host: posted work failed: " << failure.what() << "\n";
    } catch (...) {
        std::cerr << "qorvwb-host: posted work failed\n";
    }
}

}  // namespace

WorkLoop::WorkLoop() : thread_([this] { loop(); }), threadId_(thread_.get_id()) {}

WorkLoop::~WorkLoop() { stop(); }

void WorkLoop::invoke(const ostra::core::platform::Action& action)
{
    run([&action] { action.run(); });
}

void WorkLoop::post(std::function<void()> work)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) {
        return;
    }
    queue_.push_back({std::move(work), nullptr});
    changed_.notify_all();
}

void WorkLoop::run(const std::function<void()>& work)
{
    // The loop's own thread would wait here for itself without end, so nested work runs at once,
    // ahead of the queue.
    if (onLoopThread()) {
        work();
        return;
    }
    const auto waiting = std::make_shared<Waiting>();
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_) {
        return;
    }
    queue_.push_back({work, waiting});
    changed_.notify_all();
    // Work that stop dropped before it was taken is waited for no longer;
    // work already running is.
    changed_.wait(lock, [&] { return waiting->done || (stopping_ && !waiting->taken); });
    if (waiting->error) {
        std::rethrow_exception(waiting->error);
    }
}

bool WorkLoop::onLoopThread() const { return std::this_thread::get_id() == threadId_; }

void WorkLoop::stop()
{
    std::deque<Entry> dropped;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
        changed_.notify_all();
    }
    // A second stop, as from the destructor, finds nothing to join. Work on the loop must not call
    // stop, as a thread cannot join itself.
    if (thread_.joinable()) {
        thread_.join();
    }
    // Only now: what the dropped work holds may still be in use on the loop.
}

void WorkLoop::loop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        Entry entry = std::move(queue_.front());
        queue_.pop_front();
        if (entry.waiting) {
            entry.waiting->taken = true;
        }
        // Work runs without the mutex, so that it can post more.
        lock.unlock();
        std::exception_ptr error;
        try {
            entry.work();
        } catch (...) {
            error = std::current_exception();
        }
        // The loop's copy of the work is destroyed here, before run returns to its caller and
        // without the mutex held.
        entry.work = nullptr;
        lock.lock();
        if (entry.waiting) {
            entry.waiting->error = error;
            entry.waiting->done = true;
            changed_.notify_all();
        } else if (error) {
            lock.unlock();
            report(error);
            lock.lock();
        }
    }
}

}  // namespace host
