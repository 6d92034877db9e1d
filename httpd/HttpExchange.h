#pragma once

#include "httpd/RequestParams.h"

// Boost 1.74's status header uses std::ostream without including it.
#include <ostream>

#include <boost/beast/http/status.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace n7httpd {

struct HttpRequest {
    std::string path;  // percent-decoded, without the query
    RequestParams params;
};

// What a route answers. The body is sent without copying, so it must be a text
// that outlives the connection.
struct HttpAnswer {
    boost::beast::http::status status = boost::beast::http::status::ok;
    std::string_view contentType;
    std::string_view body;
};

// Runs on a worker thread; what it throws is answered with 500.
using RequestHandler = std::function<void(const HttpRequest&, HttpAnswer&)>;

}  // namespace n7httpd
