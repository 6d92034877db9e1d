#include "httpd/HttpScheduler.h"

namespace n7httpd {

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
        threads_.emplace_back([context = context_] { context->run(); });
    }
}

}  // namespace n7httpd
