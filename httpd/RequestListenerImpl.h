#pragma once

#include "httpd/HttpExchange.h"
#include "httpd/HttpServer.h"
#include "httpd/RequestListener.h"

#include <boost/smart_ptr/enable_shared_from_this.hpp>

#include <mutex>

// The listener's two loopback servers and the host's sink.
struct N7HTTPD_LOCAL RequestListener::Impl final : RequestListener,
                                                   boost::enable_shared_from_this<Impl> {
    Impl();
    ~Impl() override;

    void setEventSink(boost::shared_ptr<IN7HttpdEventSink> sink) override;
    int start(std::uint16_t port) override;
    void stop() override;

    const n7httpd::HttpServer& ipv4Server() const { return *ipv4Server_; }
    const n7httpd::HttpServer& ipv6Server() const { return *ipv6Server_; }

private:
    void answerCrossDomain(const n7httpd::HttpRequest& request, n7httpd::HttpAnswer& answer);
    void answerAlive(const n7httpd::HttpRequest& request, n7httpd::HttpAnswer& answer);
    void answerJoinConference(const n7httpd::HttpRequest& request, n7httpd::HttpAnswer& answer);
    // Empty without a sink or while the listener is being destroyed; the copy
    // keeps this listener alive too, so that a sink call may release it.
    boost::shared_ptr<IN7HttpdEventSink> sinkForCall(boost::shared_ptr<Impl>& self);

    std::recursive_mutex mutex_;  // guards sink_ only
    boost::shared_ptr<n7httpd::HttpServer> ipv4Server_;
    boost::shared_ptr<n7httpd::HttpServer> ipv6Server_;
    boost::shared_ptr<IN7HttpdEventSink> sink_;
};
