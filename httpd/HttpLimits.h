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
};

}  // namespace n7httpd
