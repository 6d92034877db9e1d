#pragma once

// Boost 1.74's status header uses std::ostream without including it.
#include <ostream>

#include <boost/beast/http/status.hpp>

#include <string>
#include <string_view>

namespace n7httpd {

// The small HTML page that the server itself answers with for a refused,
// unknown or failed request (400, 403, 404, 413, 500). The path is shown,
// escaped, on the 404 page only.
std::string standardPage(boost::beast::http::status status, std::string_view path = {});

}  // namespace n7httpd
