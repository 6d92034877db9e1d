#pragma once

#include "httpd/HttpLimits.h"
#include "httpd/ResourceTable.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/span_body.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace n7httpd {

// One accepted connection: reads requests one after the other (keep-alive),
// routes each and writes its answer. Runs on its own strand and lives as long
// as an operation of its own is pending.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    // The socket's executor must be a strand.
    HttpSession(boost::asio::ip::tcp::socket socket, std::shared_ptr<const ResourceTable> resources,
                const HttpLimits& limits);

    void start();
    // From any thread: ends the connection, whatever it is doing.
    void close();
    // Since when it has been waiting for its peer, to send a request or to take
    // an answer; empty while it works.
    std::optional<std::chrono::steady_clock::time_point> waitingSince() const;

private:
    using Status = boost::beast::http::status;

    void readRequest();
    void onRead(boost::beast::error_code error);
    void answer();
    // Answers with the server's own page and ends the connection.
    void refuse(Status status);
    void send(Status status, std::string_view contentType, std::string_view body, bool keepAlive);
    void onWrite(bool keepAlive, boost::beast::error_code error);
    // Ends the connection once the peer has what was written.
    void shutdown();
    void drain();
    void waitForPeer();
    void peerDone();

    boost::asio::ip::tcp::socket socket_;
    // In steady-clock ticks; 0 while the session works or has nothing pending.
    std::atomic<std::chrono::steady_clock::rep> waitingSince_{0};
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::span_body<const char>> response_;
    std::string page_;  // the body of a page of the server's own while it is written
    const std::shared_ptr<const ResourceTable> resources_;
    const HttpLimits limits_;
};

}  // namespace n7httpd
