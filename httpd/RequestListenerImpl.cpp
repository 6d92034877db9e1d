/*
 * Runs two HTTP servers, one for each loopback address, with the same three routes, and turns
 * alive and join requests into calls on the host's sink. A handler that needs the host goes
 * through callSink, which registers the call in calls_, keeps the listener alive and copies the
 * sink. The host's pointer has a deleter that ends all this: it stops the servers, closes calls_
 * and waits, or, inside a sink call, merely drops its reference.
 */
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
            // The handlers hold a bare this: the listener owns the servers, so a counted reference
            // would form a cycle that keeps both alive.
            server->addResource(route.first,
                                [this, handler](const HttpRequest& request, HttpAnswer& answer) {
                                    (this->*handler)(request, answer);
                                });
        }
    }
}

boost::shared_ptr<RequestListener> RequestListener::Impl::createForHost()
{
    auto impl = boost::make_shared<Impl>();
    RequestListener* const listener = impl.get();
    // The deleter gives its reference away, so that a weak pointer of the
    // host's does not keep the listener.
    return boost::shared_ptr<RequestListener>(
        listener,
        [impl = std::move(impl)](RequestListener*) mutable { releaseForHost(std::move(impl)); });
}

void RequestListener::Impl::releaseForHost(boost::shared_ptr<Impl> impl)
{
    // Returning drops this reference, but callSink further up the stack still holds its own, so
    // the listener survives until that call unwinds.
    if (impl->calls_->runsOnThisThread()) return;
    impl->stop();
    // callSink lets go of the listener before it leaves calls_, so once the count is zero no
    // worker holds a reference and destruction happens on this thread.
    impl->calls_->closeAndWait();
}  // the last reference: destruction joins the worker threads

RequestListener::Impl::~Impl()
{
    // Stopping closes both sockets at once, so neither listens past this point.
    stop();
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        sink_.reset();
    }
    // The servers must go before the implicit member destruction, which would destroy calls_
    // first, as it is declared last, while a handler could still use it.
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
    // The first failure ends the loop, so a failed IPv4 start leaves IPv6 untried. After an IPv6
    // failure IPv4 keeps listening, and a second start answers LISTENER_START_IPV4_FAILED until
    // stop is called.
    for (const ListenEndpoint& endpoint : endpoints) {
        if (endpoint.server.isListening()) return endpoint.failure;
        try {
            // With port 0 each server asks the system separately, so the two ports can differ.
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
    // Zero matches neither status, so without a sink the answer is "unknown", still with status
    // 200.
    int status = 0;
    callSink([&status](IN7HttpdEventSink& sink) { status = sink.getStatus(); });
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
    // Stays false when token or portal is empty or no sink can be called, so these cases answer
    // 400 just as a refusal by the host does.
    bool accepted = false;
    if (*params.token != '\0' && *params.portal != '\0') {
        callSink([&](IN7HttpdEventSink& sink) { accepted = sink.onJoinConference(&params); });
    }
    answer.status = accepted ? Status::ok : Status::bad_request;
}

void RequestListener::Impl::callSink(const std::function<void(IN7HttpdEventSink&)>& call)
{
    // A local copy, because letting go of self may destroy the listener together with its calls_
    // member, and leave still needs the object after that.
    const std::shared_ptr<n7httpd::SinkCalls> calls = calls_;
    if (!calls->enter()) return;
    // Declared first, so it leaves after the sink and this listener are let go.
    const n7httpd::SinkCalls::Leave leave(*calls);
    // Empty once this listener is being destroyed, after a release inside another call.
    const boost::shared_ptr<Impl> self = weak_from_this().lock();
    if (!self) return;
    boost::shared_ptr<IN7HttpdEventSink> sink;
    {
        // The lock covers only the copy; the sink runs unlocked, so it may call setEventSink and
        // does not hold up other requests.
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        sink = sink_;
    }
    if (sink) call(*sink);
}
