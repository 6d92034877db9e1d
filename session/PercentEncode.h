#pragma once

#include <string>

namespace libqorvwb {

// The text as a URL carries it: every byte but RFC 3986's unreserved
// characters as "%" and two upper-case hexadecimal digits.
std::string percentEncode(const std::string& text);

}  // namespace libqorvwb
