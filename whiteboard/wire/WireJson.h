#pragma once

#include "whiteboard/wire/JsonText.h"
#include "whiteboard/wire/WBDoublePoint.h"
#include "whiteboard/wire/WBDoubleSize.h"

#include <picojson.h>

#include <cmath>
#include <string>

// Building blocks of the outgoing payloads. JSON cannot carry NaN or an
// infinity, so every payload checks its numbers with these before it writes
// anything.
namespace ostra::core::whiteboard::wire {

inline bool isFinite(double value) { return std::isfinite(value); }
inline bool isFinite(const WBDoublePoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline bool isFinite(const WBDoubleSize& s) { return std::isfinite(s.width) && std::isfinite(s.height); }

// Thrown by toJson when isWritable() is false; no JSON has been built then.
[[noreturn]] void refuseUnwritable(const char* payload);

void point(JsonText& json, const WBDoublePoint& p);
void size(JsonText& json, const WBDoubleSize& s);

// The text that `write` writes into a JsonText.
template <typename Write>
std::string written(Write write)
{
    std::string text;
    JsonText json(text);
    write(json);
    return text;
}

// The payloads' text is the one definition of their JSON: toJson reads the
// value back from it.
picojson::object objectOf(const std::string& text);

}  // namespace ostra::core::whiteboard::wire
