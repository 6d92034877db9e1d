#pragma once

#include "httpd/HttpLimits.h"
#include "httpd/HttpScheduler.h"
#include "httpd/ResourceTable.h"

#include <boost/asio/ip/tcp.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace n7httpd {

class HttpAcceptor;

// An HTTP server on one address with its own worker threads: routes requests
// to the handlers added before its first start, answers 404 for other paths,
// 400 for malformed requests, 403 for a Host that is not the loopback, 413 for
// a body over the limit and 500 when a handler throws. Keep-alive and
// Content-Length follow HTTP/1.1. Started and stopped from one thread.
class HttpServer {
public:
    static constexpr std::size_t kDefaultThreads = 8;

    explicit HttpServer(std::size_t threadCount = kDefaultThreads, const HttpLimits& limits = {});
    ~HttpServer();

    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    void addResource(std::string_view path, RequestHandler handler);
    void setEndpoint(const boost::asio::ip::tcp::endpoint& endpoint) { endpoint_ = endpoint; }
    // Listens on the endpoint and starts the workers on the first start;
    // throws boost::system::system_error when it cannot listen.
    void start();
    // Closes the listening socket and every open connection; the workers stay.
    void stop();
    bool isListening() const { return acceptor_ != nullptr; }
    // The bound port while listening (the system's choice for port 0), else 0.
    std::uint16_t port() const;

private:
    const HttpLimits limits_;
    HttpScheduler scheduler_;
    const std::shared_ptr<ResourceTable> resources_;
    boost::asio::ip::tcp::endpoint endpoint_;
    std::shared_ptr<HttpAcceptor> acceptor_;
};

}  // namespace n7httpd
