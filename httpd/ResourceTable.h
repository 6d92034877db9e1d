#pragma once

#include "httpd/HttpExchange.h"

#include <map>
#include <string>
#include <string_view>

namespace n7httpd {

// Routes by path: one trailing "/" is ignored on both sides, and a route also
// takes every path that continues it with "/"; the longest route wins.
// Filled before the server starts, read concurrently afterwards.
class ResourceTable {
public:
    void add(std::string_view path, RequestHandler handler);
    // Null when no route takes the path.
    const RequestHandler* find(std::string_view path) const;

private:
    std::map<std::string, RequestHandler, std::less<>> handlers_;
};

}  // namespace n7httpd
