/*
 * Exchanges raw bytes with a server over a blocking TCP socket. The reading methods share readAll,
 * which gathers bytes until the peer closes, the wanted ending arrives or a receive fails, and
 * whose result tells a close from the other two.
 */
#include "RawConnection.h"

#include <boost/asio/write.hpp>

#include <cerrno>

#include <sys/socket.h>
#include <sys/time.h>

namespace httpd_test {

RawConnection::RawConnection(const std::string& address, std::uint16_t port) : socket_(context_)
{
    socket_.connect({boost::asio::ip::make_address(address), port});
    // The limit applies to each recv, not to a whole read, so steady small pieces can keep a read
    // going longer.
    timeval timeout{20, 0};
    setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

void RawConnection::send(const std::string& bytes)
{
    boost::asio::write(socket_, boost::asio::buffer(bytes));
}

boost::system::error_code RawConnection::trySend(const std::string& bytes)
{
    boost::system::error_code error;
    boost::asio::write(socket_, boost::asio::buffer(bytes), error);
    return error;
}

void RawConnection::shutdownSend()
{
    boost::system::error_code ignored;
    socket_.shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
}

// Plain recv, since Boost.Asio's blocking read would wait past SO_RCVTIMEO.
bool RawConnection::readAll(std::string& received, const std::string& ending)
{
    char chunk[4096];
    for (;;) {
        const ssize_t count = ::recv(socket_.native_handle(), chunk, sizeof chunk, 0);
        if (count > 0) {
            received.append(chunk, static_cast<std::size_t>(count));
            // The test looks at all bytes gathered so far, so an ending split between two chunks
            // is still found. With an empty ending only a close or an error stops the loop.
            if (!ending.empty() && received.size() >= ending.size() &&
                received.compare(received.size() - ending.size(), ending.size(), ending) == 0) {
                return false;
            }
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            // A reset counts as closed as well; a timeout leaves another errno and gives false.
            return count == 0 || errno == ECONNRESET;
        }
    }
}

std::string RawConnection::readUntilClosed()
{
    std::string received;
    readAll(received);
    return received;
}

std::string RawConnection::readUntilEnd(const std::string& ending)
{
    std::string received;
    readAll(received, ending);
    return received;
}

bool RawConnection::closedByServer()
{
    std::string ignored;
    return readAll(ignored);
}

std::string rawExchange(std::uint16_t port, const std::string& bytes)
{
    RawConnection connection("127.0.0.1", port);
    connection.send(bytes);
    return connection.readUntilClosed();
}

}  // namespace httpd_test
