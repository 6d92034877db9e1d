#pragma once

#include "httpd/HttpdExport.h"
#include "httpd/JoinConferenceParams.h"

#include <cstdint>

// What getStatus answers; any other value means unknown.
enum HttpdStatus : std::int32_t {
    HTTPD_STATUS_BUSY = 1,
    HTTPD_STATUS_IDLE = 2,
};

// Implemented by the host. Called from several worker threads at once, so the
// implementation must allow concurrent calls.
//
// Every web page open in the user's browser can reach the listener, and the
// cross-domain policy lets plug-ins read its answers: onJoinConference must
// check that the portal is one the client trusts and let the user confirm
// before it joins anything.
struct N7HTTPD_API IN7HttpdEventSink {
    IN7HttpdEventSink();
    IN7HttpdEventSink(const IN7HttpdEventSink&);
    virtual ~IN7HttpdEventSink();
    IN7HttpdEventSink& operator=(const IN7HttpdEventSink&);

    // HTTPD_STATUS_BUSY or HTTPD_STATUS_IDLE.
    virtual int getStatus() = 0;
    // True accepts the request; params is never null and its strings never are.
    virtual bool onJoinConference(const JoinConferenceParams* params) = 0;
};
