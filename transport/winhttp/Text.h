#pragma once

#include <string>

namespace ostra::core::network::utilities::winHTTP {

// UTF-8 to the UTF-16 that WinHTTP takes; throws boost::system::system_error
// (no Unicode translation) for text that is not UTF-8.
std::u16string toWide(const std::string& text);

}  // namespace ostra::core::network::utilities::winHTTP
