#pragma once

#include <string_view>

namespace n7httpd {

// Whether a Host header names this machine's loopback: "127.0.0.1", "[::1]"
// or "localhost", with or without a port. Any page in the browser can send
// requests here, and a name of its own that resolves to 127.0.0.1 must not
// make it look local.
bool isLoopbackHost(std::string_view host);

}  // namespace n7httpd
