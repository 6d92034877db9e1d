#pragma once

#include <picojson.h>

#include <string>
#include <string_view>

// The one way JSON text from outside (the live server, the portal) becomes a
// value. picojson's own depth limit lets nested objects through and it throws
// for numbers beyond a double, so the parse keeps a limit of its own.
namespace ostra::core::whiteboard {

inline constexpr int kMaxJsonDepth = 100;

// False, with picojson's or our own reason in `error`, for text that is not
// one JSON value, nests deeper than kMaxJsonDepth, or holds a number that a
// double cannot carry. Never throws.
bool parseJson(std::string_view text, picojson::value& out, std::string& error);

}  // namespace ostra::core::whiteboard
