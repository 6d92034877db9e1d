#pragma once

#include <cstdint>

namespace ostra::testing {

// A TCP listener on 127.0.0.1 that never accepts: the system completes the
// handshake for the backlog, and the peer then waits for an answer that never
// comes (for time-out tests).
class SilentListener {
public:
    SilentListener();
    ~SilentListener();

    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    uint16_t port() const { return port_; }

private:
    uint16_t port_ = 0;  // before socket_: set while socket_ is made
    int socket_ = -1;
};

// A loopback port that was free a moment ago, for programs that cannot be
// told to pick their own.
uint16_t freeLoopbackPort();

}  // namespace ostra::testing
