#include "httpd/HttpScheduler.h"

namespace n7httpd {
namespace {

// A handler that throws (out of memory, say) loses its own connection, whose
// pending work it was; the worker and the other connections go on.
void runUntilStopped(boost::asio::io_context& context)
{
    for (;;) {
        try {
            context.run();
            return;
        } catch (...) {
        }
    }
}

}  // namespace

HttpScheduler::HttpScheduler(std::size_t threadCount)
    : threadCount_(threadCount),
      context_(std::make_shared<boost::asio::io_context>(static_cast<int>(threadCount))),
      work_(context_->get_executor())
{
}

HttpScheduler::~HttpScheduler()
{
    work_.reset();
    context_->stop();
    for (std::thread& thread : threads_) {
        if (thread.get_id() == std::this_thread::get_id()) {
            thread.detach();
        } else {
            thread.join();
        }
    }
}

void HttpScheduler::startThreads()
{
    if (!threads_.empty()) return;
    threads_.reserve(threadCount_);
    for (std::size_t i = 0; i < threadCount_; ++i) {
        // Each worker shares the loop, so a detached one may still return into it.
        threads_.emplace_back([context = context_] { runUntilStopped(*context); });
    }
}

}  // namespace n7httpd
