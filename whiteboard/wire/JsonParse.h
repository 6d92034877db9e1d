#pragma once

#include <picojson.h>

#include <string>
#include <string_view>

// The one way JSON text from outside (the live server, the portal) becomes a
// value. picojson recurses into nested objects without limit and throws for
// numbers beyond a double, so the text's nesting is measured first.
namespace ostra::core::whiteboard {

inline constexpr int kMaxJsonDepth = 100;

// False, with picojson's or our own reason in `error`, for text that is not
// one JSON value, nests deeper than kMaxJsonDepth, or holds a number that a
// double cannot carry. Never throws.
bool parseJson(std::string_view text, picojson::value& out, std::string& error);

}  // namespace ostra::core::whiteboard
