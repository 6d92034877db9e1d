#include "httpd/RequestListenerImpl.h"

#include <boost/asio/ip/address.hpp>
#include <boost/make_shared.hpp>

#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

using n7httpd::HttpAnswer;
using n7httpd::HttpRequest;
using n7httpd::HttpServer;
using Status = boost::beast::http::status;

constexpr std::string_view kCrossDomainPolicy =
    "<?xml version=\"1.0\"?><cross-domain-policy>"
    "<site-control permitted-cross-domain-policies=\"all\" />"
    "<allow-access-from domain=\"*\" />"
    "<allow-http-request-headers-from domain=\"*\" headers=\"*\"/>"
    "</cross-domain-policy>";
constexpr std::string_view kBusy = "{\"message\":\"busy\"}";
constexpr std::string_view kIdle = "{\"message\":\"idle\"}";
constexpr std::string_view kUnknown = "{\"message\":\"unknown\"}";

// An absent key reads as the empty string.
const char* paramOrEmpty(const HttpRequest& request, std::string_view key)
{
    const std::string* value = request.params.find(key);
    return value ? value->c_str() : "";
}

}  // namespace

RequestListener::Impl::Impl()
    : ipv4Server_(boost::make_shared<HttpServer>()), ipv6Server_(boost::make_shared<HttpServer>())
{
    using Handler = void (Impl::*)(const HttpRequest&, HttpAnswer&);
    const std::pair<std::string_view, Handler> routes[] = {
        {"/crossdomain.xml", &Impl::answerCrossDomain},
        {"/api/alive/", &Impl::answerAlive},
        {"/api/joinConference/", &Impl::answerJoinConference},
    };
    for (HttpServer* server : {ipv4Server_.get(), ipv6Server_.get()}) {
        for (const auto& route : routes) {
            // A structured binding cannot be captured in C++17 (clang refuses it).
            const Handler handler = route.second;
            server->addResource(route.first,
                                [this, handler](const HttpRequest& request, HttpAnswer& answer) {
                                    (this->*handler)(request, answer);
                                });
        }
    }
}

RequestListener::Impl::~Impl()
{
    // Stopping closes both sockets at once, so neither listens past this point.
    stop();
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        sink_.reset();
    }
    ipv6Server_.reset();
    ipv4Server_.reset();
}

void RequestListener::Impl::setEventSink(boost::shared_ptr<IN7HttpdEventSink> sink)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    sink_ = std::move(sink);
}

int RequestListener::Impl::start(std::uint16_t port)
{
    struct ListenEndpoint {
        int failure;
        const char* address;
        HttpServer& server;
    };
    const ListenEndpoint endpoints[] = {
        {LISTENER_START_IPV4_FAILED, "127.0.0.1", *ipv4Server_},
        {LISTENER_START_IPV6_FAILED, "::1", *ipv6Server_},
    };
    for (const ListenEndpoint& endpoint : endpoints) {
        if (endpoint.server.isListening()) return endpoint.failure;
        try {
            endpoint.server.setEndpoint({boost::asio::ip::make_address(endpoint.address), port});
            endpoint.server.start();
        } catch (const std::runtime_error&) {
            return endpoint.failure;
        }
    }
    return LISTENER_START_OK;
}

void RequestListener::Impl::stop()
{
    ipv4Server_->stop();
    ipv6Server_->stop();
}

void RequestListener::Impl::answerCrossDomain(const HttpRequest&, HttpAnswer& answer)
{
    answer.status = Status::ok;
    answer.contentType = "text/xml";
    answer.body = kCrossDomainPolicy;
}

void RequestListener::Impl::answerAlive(const HttpRequest&, HttpAnswer& answer)
{
    answer.status = Status::ok;
    answer.contentType = "application/json";
    boost::shared_ptr<Impl> self;
    const boost::shared_ptr<IN7HttpdEventSink> sink = sinkForCall(self);
    const int status = sink ? sink->getStatus() : 0;
    answer.body = status == HTTPD_STATUS_BUSY   ? kBusy
                  : status == HTTPD_STATUS_IDLE ? kIdle
                                                : kUnknown;
}

void RequestListener::Impl::answerJoinConference(const HttpRequest& request, HttpAnswer& answer)
{
    const JoinConferenceParams params{
        paramOrEmpty(request, "token"),        paramOrEmpty(request, "portal"),
        paramOrEmpty(request, "entry_method"), paramOrEmpty(request, "default_display_name"),
        paramOrEmpty(request, "password"),
    };
    answer.contentType = "plane/text";
    bool accepted = false;
    if (*params.token != '\0' && *params.portal != '\0') {
        boost::shared_ptr<Impl> self;
        const boost::shared_ptr<IN7HttpdEventSink> sink = sinkForCall(self);
        accepted = sink && sink->onJoinConference(&params);
    }
    answer.status = accepted ? Status::ok : Status::bad_request;
}

boost::shared_ptr<IN7HttpdEventSink> RequestListener::Impl::sinkForCall(
    boost::shared_ptr<Impl>& self)
{
    self = weak_from_this().lock();
    if (!self) return {};
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return sink_;
}
