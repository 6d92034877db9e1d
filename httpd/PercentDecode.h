#pragma once

#include <string>
#include <string_view>

namespace n7httpd {

// "%41" becomes "A"; a "%" not followed by two hexadecimal digits stays as it
// is. In form data "+" stands for a space, in a path it does not.
std::string percentDecode(std::string_view text, bool plusIsSpace);

}  // namespace n7httpd
