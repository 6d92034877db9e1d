#include "WorkLoop.h"

#include "platform/ostraplatcli/Action.h"

#include <future>
#include <iostream>
#include <memory>

namespace host {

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
    queue_.push_back(std::move(work));
    changed_.notify_one();
}

void WorkLoop::run(const std::function<void()>& work)
{
    if (onLoopThread()) {
        work();
        return;
    }
    // Work dropped by stop breaks the promise, which ends the wait as well.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    post([done, &work] {
        try {
            work();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    done.reset();
    try {
        finished.get();
    } catch (const std::future_error&) {
        // Stopped before it ran.
    }
}

bool WorkLoop::onLoopThread() const { return std::this_thread::get_id() == threadId_; }

void WorkLoop::stop()
{
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        dropped.swap(queue_);
        changed_.notify_all();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

void WorkLoop::loop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        try {
            work();
        } catch (const std::exception& error) {
            std::cerr << "qorvwb-host: posted work failed: " << error.what() << "\n";
        }
        work = nullptr;
        lock.lock();
    }
}

}  // namespace host
