#pragma once

#include <cstdint>

namespace libqorvwb {

enum LiveServerSessionState_tag : std::int32_t {
    LIVE_SESSION_STATE_DISCONNECTED = 0,
    LIVE_SESSION_STATE_CONNECTING = 1,
    LIVE_SESSION_STATE_CONNECTED = 2,
    // The first "noticeDocumentList" arrived: requests may be sent.
    LIVE_SESSION_STATE_READY = 3,
    LIVE_SESSION_STATE_CONNECT_FAILED = 100,
    LIVE_SESSION_STATE_CLOSED = 101,
};

}  // namespace libqorvwb
