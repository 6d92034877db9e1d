#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <string>

namespace httpd_test {

// A plain TCP connection for requests that no HTTP client would send. Reads
// give up after 20 s so that a server that never answers fails the test.
class RawConnection {
public:
    RawConnection(const std::string& address, std::uint16_t port);

    void send(const std::string& bytes);
    // For a peer that may stop reading or close: the error instead of a throw.
    boost::system::error_code trySend(const std::string& bytes);
    // Tells the server that nothing more comes.
    void shutdownSend();
    // Everything the server sends until it closes the connection.
    std::string readUntilClosed();
    // What the server sends until it has sent something that ends with ending
    // (or closes the connection, or the read gives up).
    std::string readUntilEnd(const std::string& ending);
    // Whether the server closed the connection (rather than the read giving up).
    bool closedByServer();

private:
    // True when the server closed the connection.
    bool readAll(std::string& received, const std::string& ending = {});

    boost::asio::io_context context_;
    boost::asio::ip::tcp::socket socket_;
};

// Sends the bytes on a new connection and returns all that comes back.
std::string rawExchange(std::uint16_t port, const std::string& bytes);

}  // namespace httpd_test
