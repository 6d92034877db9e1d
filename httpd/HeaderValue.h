#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace n7httpd {

// A header value with parameters, such as
// `multipart/form-data; boundary="x"` or `form-data; name="token"`.
struct HeaderValue {
    std::string_view value;
    // Names as written, quoted values unescaped.
    std::vector<std::pair<std::string_view, std::string>> params;

    // The first parameter of that name, whatever its letter case; null when absent.
    const std::string* param(std::string_view name) const;
};

// Never fails: what does not parse is left out.
HeaderValue parseHeaderValue(std::string_view text);

}  // namespace n7httpd
