/*
 * Ties a route table, a worker pool and one acceptor into a server that can be started again after
 * a stop, with routes and threads carried over.
 */
#include "httpd/HttpServer.h"

#include "httpd/HttpAcceptor.h"

namespace n7httpd {

HttpServer::HttpServer(std::size_t threadCount, const HttpLimits& limits)
    : limits_(limits), scheduler_(threadCount), resources_(std::make_shared<ResourceTable>())
{
}

HttpServer::~HttpServer() { stop(); }

void HttpServer::addResource(std::string_view path, RequestHandler handler)
{
    resources_->add(path, std::move(handler));
}

void HttpServer::start()
{
    // Opening the socket may throw, so it comes first: a failure then starts no threads and leaves
    // acceptor_ as it was.
    auto acceptor =
        std::make_shared<HttpAcceptor>(scheduler_.context(), endpoint_, resources_, limits_);
    scheduler_.startThreads();
    acceptor->start();
    acceptor_ = std::move(acceptor);
}

void HttpServer::stop()
{
    if (!acceptor_) return;
    acceptor_->stop();
    acceptor_.reset();
}

std::uint16_t HttpServer::port() const { return acceptor_ ? acceptor_->port() : 0; }

}  // namespace n7httpd
