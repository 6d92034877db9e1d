#include "httpd/HttpAcceptor.h"

#include "httpd/HttpSession.h"

#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/strand.hpp>

#include <algorithm>

namespace n7httpd {
namespace {

using boost::asio::ip::tcp;

tcp::acceptor openAcceptor(boost::asio::io_context& context, const tcp::endpoint& endpoint)
{
    tcp::acceptor acceptor(context, endpoint.protocol());
    // A restart must not wait for the old connections' TIME_WAIT.
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    if (endpoint.protocol() == tcp::v6()) acceptor.set_option(boost::asio::ip::v6_only(true));
    acceptor.bind(endpoint);
    acceptor.listen(boost::asio::socket_base::max_listen_connections);
    return acceptor;
}

}  // namespace

HttpAcceptor::HttpAcceptor(boost::asio::io_context& context, const tcp::endpoint& endpoint,
                           std::shared_ptr<const ResourceTable> resources, const HttpLimits& limits)
    : context_(context),
      resources_(std::move(resources)),
      limits_(limits),
      acceptor_(openAcceptor(context, endpoint)),
      sweeper_(context),
      port_(acceptor_.local_endpoint().port())
{
}

void HttpAcceptor::start()
{
    std::lock_guard<std::mutex> lock(mutex_);
    accept();
    scheduleSweep();
}

void HttpAcceptor::stop()
{
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    sweeper_.cancel();
    for (const auto& weak : sessions_) {
        if (auto session = weak.lock()) session->close();
    }
    sessions_.clear();
}

void HttpAcceptor::accept()
{
    acceptor_.async_accept(
        boost::asio::make_strand(context_),
        [self = shared_from_this()](boost::system::error_code error, tcp::socket socket) {
            self->onAccept(error, std::move(socket));
        });
}

void HttpAcceptor::onAccept(boost::system::error_code error, tcp::socket socket)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_) return;  // a connection accepted while stopping closes with its socket
    if (!error) {
        auto session = std::make_shared<HttpSession>(std::move(socket), resources_, limits_);
        sessions_.push_back(session);
        session->start();
    }
    // Failures such as running out of descriptors end one accept, not the server.
    accept();
}

void HttpAcceptor::scheduleSweep()
{
    // Idle connections close between one and one and a quarter idle times.
    const auto interval = std::max<std::chrono::steady_clock::duration>(
        limits_.idleTimeout / 4, std::chrono::milliseconds(1));
    sweeper_.expires_after(interval);
    sweeper_.async_wait([self = shared_from_this()](boost::system::error_code error) {
        if (!error) self->closeIdleSessions();
    });
}

void HttpAcceptor::closeIdleSessions()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_) return;
    const auto idleSince = std::chrono::steady_clock::now() - limits_.idleTimeout;
    sessions_.erase(std::remove_if(sessions_.begin(), sessions_.end(),
                                   [idleSince](const std::weak_ptr<HttpSession>& weak) {
                                       const auto session = weak.lock();
                                       if (!session) return true;
                                       if (session->waitingSince(idleSince)) session->close();
                                       return false;
                                   }),
                    sessions_.end());
    scheduleSweep();
}

}  // namespace n7httpd
