#pragma once

#include "testing/TempFolder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ostra::testing {

// tinyproxy on 127.0.0.1 that tunnels CONNECT to any port and asks for Basic
// credentials.
class TinyProxy {
public:
    TinyProxy(const std::string& user, const std::string& password);
    ~TinyProxy();

    TinyProxy(const TinyProxy&) = delete;
    TinyProxy& operator=(const TinyProxy&) = delete;

    uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>", as the session passes a proxy.
    std::string uri() const;

private:
    struct Child;

    TempFolder folder_;
    uint16_t port_ = 0;
    std::unique_ptr<Child> child_;
};

}  // namespace ostra::testing
