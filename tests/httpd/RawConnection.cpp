#include "RawConnection.h"

#include <boost/asio/write.hpp>

#include <cerrno>

#include <sys/socket.h>
#include <sys/time.h>

namespace httpd_test {

RawConnection::RawConnection(const std::string& address, std::uint16_t port) : socket_(context_)
{
    socket_.connect({boost::asio::ip::make_address(address), port});
    timeval timeout{20, 0};
    setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

void RawConnection::send(const std::string& bytes)
{
    boost::asio::write(socket_, boost::asio::buffer(bytes));
}

// Plain recv, since Boost.Asio's blocking read would wait past SO_RCVTIMEO.
bool RawConnection::readAll(std::string& received)
{
    char chunk[4096];
    for (;;) {
        const ssize_t count = ::recv(socket_.native_handle(), chunk, sizeof chunk, 0);
        if (count > 0) {
            received.append(chunk, static_cast<std::size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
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
