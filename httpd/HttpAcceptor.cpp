/*
 * Listens on one endpoint, accepts connections one at a time and turns each into an HttpSession,
 * while a timer closes those that wait too long for their peer. Accepting and sweeping are two
 * chains of handlers, each step scheduling the next, with a short delay after a failed accept.
 * mutex_ serialises them with start and stop, and clearing open_ ends both. Sessions are held
 * weakly; their own pending operations keep them alive.
 */
#include "httpd/HttpAcceptor.h"

#include "httpd/HttpSession.h"

#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/strand.hpp>

#include <algorithm>
#include <optional>

namespace n7httpd {
namespace {

using boost::asio::ip::tcp;

constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

tcp::acceptor openAcceptor(boost::asio::io_context& context, const tcp::endpoint& endpoint)
{
    tcp::acceptor acceptor(context, endpoint.protocol());
    // A restart must not wait for the old connections' TIME_WAIT.
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    // Keeps an IPv6 listener off IPv4 traffic, so the same port stays free for a separate IPv4
    // one.
    if (endpoint.protocol() == tcp::v6()) acceptor.set_option(boost::asio::ip::v6_only(true));
    acceptor.bind(endpoint);
    acceptor.listen(boost::asio::socket_base::max_listen_connections);
    return acceptor;
}

}  // namespace

// acceptor_ is declared before port_ and so is already bound when the port is read; for an
// endpoint with port 0 this gives the one the system chose.
HttpAcceptor::HttpAcceptor(boost::asio::io_context& context, const tcp::endpoint& endpoint,
                           std::shared_ptr<const ResourceTable> resources, const HttpLimits& limits)
    : context_(context),
      resources_(std::move(resources)),
      limits_(limits),
      acceptor_(openAcceptor(context, endpoint)),
      sweeper_(context),
      acceptRetry_(context),
      port_(acceptor_.local_endpoint().port())
{
}

// A shared_ptr must already own this object, since accept and scheduleSweep call shared_from_this.
void HttpAcceptor::start()
{
    std::lock_guard<std::mutex> lock(mutex_);
    accept();
    scheduleSweep();
}

void HttpAcceptor::stop()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A handler already queued with success is not undone by the close and cancels below; it finds
    // open_ false and ends its chain.
    open_ = false;
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    sweeper_.cancel();
    acceptRetry_.cancel();
    for (const auto& weak : sessions_) {
        if (auto session = weak.lock()) session->close();
    }
    sessions_.clear();
}

void HttpAcceptor::accept()
{
    // The strand becomes the new socket's executor, so that one session's handlers do not run on
    // two workers at once.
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
    if (error) return acceptLater();
    try {
        admit(socket);
    } catch (const std::exception&) {
        // Out of memory, say: this connection closes with its socket, the server goes on.
    }
    accept();
}

void HttpAcceptor::admit(tcp::socket& socket)
{
    const auto ended = [](const std::weak_ptr<HttpSession>& weak) { return weak.expired(); };
    sessions_.erase(std::remove_if(sessions_.begin(), sessions_.end(), ended), sessions_.end());
    // Refused, the new connection closes with its socket.
    if (sessions_.size() >= limits_.maxConnections && !closeLongestIdle()) return;
    auto session = std::make_shared<HttpSession>(std::move(socket), resources_, limits_);
    // Listed before it starts: if push_back throws, no operation is pending and the session is
    // destroyed with its socket.
    sessions_.push_back(session);
    session->start();
}

bool HttpAcceptor::closeLongestIdle()
{
    auto longest = sessions_.end();
    std::optional<std::chrono::steady_clock::time_point> longestSince;
    for (auto it = sessions_.begin(); it != sessions_.end(); ++it) {
        const auto session = it->lock();
        const auto since = session ? session->waitingSince() : std::nullopt;
        if (since && (!longestSince || *since < *longestSince)) {
            longest = it;
            longestSince = since;
        }
    }
    if (longest == sessions_.end()) return false;
    if (const auto session = longest->lock()) session->close();
    // Dropped at once to make room: with a cap of 64, a full list falls to 63 and the new session
    // makes it 64 again.
    sessions_.erase(longest);
    return true;
}

void HttpAcceptor::acceptLater()
{
    acceptRetry_.expires_after(kAcceptRetry);
    acceptRetry_.async_wait([self = shared_from_this()](boost::system::error_code error) {
        if (error) return;
        std::lock_guard<std::mutex> lock(self->mutex_);
        if (self->open_) self->accept();
    });
}

// An idle time of 5 s gives a sweep every 1.25 s; the floor of 1 ms keeps a tiny idle time from
// rearming the timer without pause.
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
                                       const auto since = session->waitingSince();
                                       if (since && *since < idleSince) session->close();
                                       // A session just closed stays listed, and counted, until it
                                       // is destroyed; a later sweep or admit removes it.
                                       return false;
                                   }),
                    sessions_.end());
    scheduleSweep();
}

}  // namespace n7httpd
