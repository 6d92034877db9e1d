#pragma once

#include "httpd/HttpdExport.h"
#include "httpd/IN7HttpdEventSink.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

// What RequestListener::start answers.
enum ListenerStartResult : std::int32_t {
    LISTENER_START_OK = 0,           // both loopback servers listen
    LISTENER_START_IPV4_FAILED = 1,  // 127.0.0.1 already listening or not started
    LISTENER_START_IPV6_FAILED = 2,  // ::1 already listening or not started
};

// HTTP on 127.0.0.1 and ::1 for web pages on this machine: "/crossdomain.xml",
// "/api/alive/" and "/api/joinConference/", answered through the host's sink.
// Releasing the last reference stops both servers and returns once neither
// listens and no sink call runs, so it must not come from a thread that a
// sink call waits for. From inside a sink call it returns at once, and the
// listener ends when that call does.
struct N7HTTPD_API RequestListener {
    struct Impl;

    RequestListener();
    RequestListener(const RequestListener&);
    virtual ~RequestListener();
    RequestListener& operator=(const RequestListener&);

    // An empty pointer removes the sink; calls already running keep theirs.
    virtual void setEventSink(boost::shared_ptr<IN7HttpdEventSink> sink) = 0;
    // Listens on both loopback addresses at port (host byte order; 0 lets the
    // system pick); answers a ListenerStartResult. An IPv6 failure leaves IPv4
    // listening.
    virtual int start(std::uint16_t port) = 0;
    // Closes both servers and their connections without waiting.
    virtual void stop() = 0;

    // Nothing listens until start.
    static boost::shared_ptr<RequestListener> createInstance();
};
