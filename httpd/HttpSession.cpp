#include "httpd/HttpSession.h"

#include "httpd/LoopbackHost.h"
#include "httpd/PercentDecode.h"
#include "httpd/StandardPages.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>

namespace n7httpd {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;

constexpr std::string_view kHtml = "text/html";
constexpr std::size_t kDrainChunk = 16 * 1024;

std::string_view view(beast::string_view text) { return {text.data(), text.size()}; }

bool isParseError(const beast::error_code& error)
{
    return error.category() == http::make_error_code(http::error::bad_target).category();
}

}  // namespace

HttpSession::HttpSession(boost::asio::ip::tcp::socket socket,
                         std::shared_ptr<const ResourceTable> resources, const HttpLimits& limits)
    : socket_(std::move(socket)),
      buffer_(limits.bufferLimit()),
      resources_(std::move(resources)),
      limits_(limits)
{
}

void HttpSession::start()
{
    boost::asio::dispatch(socket_.get_executor(),
                          beast::bind_front_handler(&HttpSession::readRequest, shared_from_this()));
}

void HttpSession::close()
{
    boost::asio::post(socket_.get_executor(), [self = shared_from_this()] {
        beast::error_code ignored;
        self->socket_.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        self->socket_.close(ignored);
    });
}

std::optional<std::chrono::steady_clock::time_point> HttpSession::waitingSince() const
{
    const auto since = waitingSince_.load(std::memory_order_relaxed);
    if (since == 0) return std::nullopt;
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(since));
}

// From an answer's write through the next read the wait goes on: the peer may
// already have the answer and be idle before the write's handler runs.
void HttpSession::waitForPeer()
{
    std::chrono::steady_clock::rep notWaiting = 0;
    waitingSince_.compare_exchange_strong(notWaiting,
                                          std::chrono::steady_clock::now().time_since_epoch().count(),
                                          std::memory_order_relaxed);
}

void HttpSession::peerDone() { waitingSince_.store(0, std::memory_order_relaxed); }

void HttpSession::readRequest()
{
    parser_.emplace();
    parser_->body_limit(limits_.bodyLimit);
    parser_->header_limit(static_cast<std::uint32_t>(limits_.headerLimit));
    waitForPeer();
    http::async_read(
        socket_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRead(error); });
}

void HttpSession::onRead(beast::error_code error)
{
    peerDone();
    if (!error) return answer();
    if (error == http::error::end_of_stream) return shutdown();
    if (error == http::error::body_limit) return refuse(Status::payload_too_large);
    // A full read buffer (http::error::buffer_overflow) is a line longer than
    // any that a request needs: refused like the other parse errors.
    // A peer that went away mid-request gets no answer; timeouts and closes end here too.
    if (isParseError(error) && error != http::error::partial_message) {
        return refuse(Status::bad_request);
    }
}

void HttpSession::answer()
{
    const auto& request = parser_->get();
    const bool keepAlive = request.keep_alive();
    // With two, servers and proxies on the way may each pick another one.
    if (request.count(http::field::host) > 1) return refuse(Status::bad_request);
    if (!isLoopbackHost(view(request[http::field::host]))) return refuse(Status::forbidden);

    std::string_view target = view(request.target());
    target = target.substr(0, target.find('#'));
    const std::size_t question = target.find('?');
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : target.substr(question + 1);

    HttpRequest routed{
        percentDecode(target.substr(0, question), false),
        RequestParams::fromRequest(query, request.method() == http::verb::post,
                                   view(request[http::field::content_type]), request.body())};
    const RequestHandler* handler = resources_->find(routed.path);
    if (!handler) {
        page_ = standardPage(Status::not_found, routed.path);
        return send(Status::not_found, kHtml, page_, keepAlive);
    }
    HttpAnswer answer;
    try {
        (*handler)(routed, answer);
    } catch (...) {
        // Whatever the host's sink throws, the browser gets an answer.
        page_ = standardPage(Status::internal_server_error);
        return send(Status::internal_server_error, kHtml, page_, keepAlive);
    }
    send(answer.status, answer.contentType, answer.body, keepAlive);
}

void HttpSession::refuse(Status status)
{
    page_ = standardPage(status);
    send(status, kHtml, page_, false);
}

void HttpSession::send(Status status, std::string_view contentType, std::string_view body,
                       bool keepAlive)
{
    const auto& request = parser_->get();
    // A request that did not parse has no version of its own.
    const unsigned version = request.version() == 10 ? 10 : 11;
    response_ = {};
    response_.version(version);
    response_.result(status);
    response_.set(http::field::content_type,
                  beast::string_view(contentType.data(), contentType.size()));
    response_.body() = {body.data(), body.size()};
    response_.keep_alive(keepAlive);
    response_.prepare_payload();
    // HEAD learns the length but gets no body.
    if (request.method() == http::verb::head) response_.body() = {};

    waitForPeer();
    http::async_write(socket_, response_,
                      [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                          self->onWrite(keepAlive, error);
                      });
}

void HttpSession::onWrite(bool keepAlive, beast::error_code error)
{
    if (error) return;
    if (!keepAlive) return shutdown();
    readRequest();
}

void HttpSession::shutdown()
{
    beast::error_code ignored;
    socket_.shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    // Closing with unread input would reset the connection and could take the
    // answer with it (a refused body still arriving), so read on until the
    // peer closes or the time is up.
    waitForPeer();
    drain();
}

void HttpSession::drain()
{
    buffer_.consume(buffer_.size());
    socket_.async_read_some(buffer_.prepare(std::min(kDrainChunk, buffer_.max_size())),
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                if (!error) self->drain();
                            });
}

}  // namespace n7httpd
