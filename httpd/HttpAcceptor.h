#pragma once

#include "httpd/HttpLimits.h"
#include "httpd/ResourceTable.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace n7httpd {

class HttpSession;

// One listening socket with its accept loop and the connections it accepted.
// Lives as long as an accept of its own is pending, so that a stopped one can
// end on a worker thread after its server is gone.
class HttpAcceptor : public std::enable_shared_from_this<HttpAcceptor> {
public:
    // Opens, binds and listens; throws boost::system::system_error on failure.
    HttpAcceptor(boost::asio::io_context& context, const boost::asio::ip::tcp::endpoint& endpoint,
                 std::shared_ptr<const ResourceTable> resources, const HttpLimits& limits);

    void start();
    // Closes the socket and every connection; from any thread.
    void stop();
    std::uint16_t port() const { return port_; }

private:
    void accept();
    void onAccept(boost::system::error_code error, boost::asio::ip::tcp::socket socket);
    // Within the cap, or in place of the connection idle the longest; refused
    // when every held one is busy.
    void admit(boost::asio::ip::tcp::socket& socket);
    bool closeLongestIdle();
    // After a failed accept (out of descriptors, say): the pending connection
    // would fail again at once, so try again a little later.
    void acceptLater();
    // One timer for all connections instead of one per read and write, which
    // would cost every request a wake-up of the I/O loop.
    void scheduleSweep();
    void closeIdleSessions();

    boost::asio::io_context& context_;
    const std::shared_ptr<const ResourceTable> resources_;
    const HttpLimits limits_;
    std::mutex mutex_;  // serialises the socket's operations and guards the rest
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer sweeper_;
    boost::asio::steady_timer acceptRetry_;
    const std::uint16_t port_;
    bool open_ = true;
    std::vector<std::weak_ptr<HttpSession>> sessions_;
};

}  // namespace n7httpd
