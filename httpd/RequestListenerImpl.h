#pragma once

#include "httpd/HttpExchange.h"
#include "httpd/HttpServer.h"
#include "httpd/RequestListener.h"
#include "httpd/SinkCalls.h"

#include <boost/smart_ptr/enable_shared_from_this.hpp>

#include <functional>
#include <memory>
#include <mutex>

// The listener's two loopback servers and the host's sink.
struct N7HTTPD_LOCAL RequestListener::Impl final : RequestListener,
                                                   boost::enable_shared_from_this<Impl> {
    Impl();
    ~Impl() override;

    // The host's reference. Its release from inside a sink call leaves the end
    // to that call, as the call must not wait for itself; from anywhere else
    // it stops both servers and returns once no sink call runs.
    static boost::shared_ptr<RequestListener> createForHost();

    void setEventSink(boost::shared_ptr<IN7HttpdEventSink> sink) override;
    int start(std::uint16_t port) override;
    void stop() override;

    const n7httpd::HttpServer& ipv4Server() const { return *ipv4Server_; }
    const n7httpd::HttpServer& ipv6Server() const { return *ipv6Server_; }

private:
    void answerCrossDomain(const n7httpd::HttpRequest& request, n7httpd::HttpAnswer& answer);
    void answerAlive(const n7httpd::HttpRequest& request, n7httpd::HttpAnswer& answer);
    void answerJoinConference(const n7httpd::HttpRequest& request, n7httpd::HttpAnswer& answer);
    static void releaseForHost(boost::shared_ptr<Impl> impl);
    // Runs call with a copy of the sink, unless none is set or the host has
    // released the listener. The call keeps the sink and this listener alive.
    void callSink(const std::function<void(IN7HttpdEventSink&)>& call);

    std::recursive_mutex mutex_;  // guards sink_ only
    boost::shared_ptr<n7httpd::HttpServer> ipv4Server_;
    boost::shared_ptr<n7httpd::HttpServer> ipv6Server_;
    boost::shared_ptr<IN7HttpdEventSink> sink_;
    // Outlives the listener when a sink call ends it.
    const std::shared_ptr<n7httpd::SinkCalls> calls_ = std::make_shared<n7httpd::SinkCalls>();
};
