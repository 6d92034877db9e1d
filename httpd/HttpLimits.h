#pragma once

#include <chrono>
#include <cstddef>

namespace n7httpd {

struct HttpLimits {
    std::size_t bodyLimit = 1024 * 1024;
    std::size_t headerLimit = 8 * 1024;
    // A connection that sends or takes no whole request or answer within this
    // time is closed, so that idle or stalled peers hold no worker.
    std::chrono::steady_clock::duration idleTimeout = std::chrono::seconds(5);
    // Connections held at once per server; beyond it the one idle the longest
    // is closed, or the new one when none is idle.
    std::size_t maxConnections = 64;

    // What a connection's read buffer may hold: a header, or the body's framing
    // (a chunk's size line, the trailers) whose lines the parser does not
    // bound itself.
    std::size_t bufferLimit() const { return headerLimit + kFramingAllowance; }

    static constexpr std::size_t kFramingAllowance = 4 * 1024;
};

}  // namespace n7httpd
