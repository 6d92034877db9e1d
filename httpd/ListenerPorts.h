#pragma once

#include "httpd/RequestListener.h"

#include <cstdint>

namespace n7httpd {

// Not exported: lets tests and benchmarks reach a listener started on port 0.
struct ListenerPorts {
    std::uint16_t ipv4 = 0;  // 0 while that server does not listen
    std::uint16_t ipv6 = 0;
};

ListenerPorts listeningPorts(const RequestListener& listener);

}  // namespace n7httpd
