#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

namespace n7httpd {

// One server's I/O loop and its worker threads, which start on the first
// request for them and end when the scheduler is destroyed. Destruction may
// run on one of its own workers (a listener released inside a sink call):
// that thread is left to finish its handler and then releases the loop itself.
class HttpScheduler {
public:
    explicit HttpScheduler(std::size_t threadCount);
    ~HttpScheduler();

    HttpScheduler(const HttpScheduler&) = delete;
    HttpScheduler& operator=(const HttpScheduler&) = delete;

    boost::asio::io_context& context() { return *context_; }
    // Only the first call starts threads; the caller serialises calls.
    void startThreads();

private:
    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

    const std::size_t threadCount_;
    std::shared_ptr<boost::asio::io_context> context_;
    WorkGuard work_;
    std::vector<std::thread> threads_;
};

}  // namespace n7httpd
