#pragma once

#include "whiteboard/wire/WBDoublePoint.h"
#include "whiteboard/wire/WBDoubleSize.h"

#include <picojson.h>

#include <cmath>

// Building blocks of the outgoing payloads. JSON cannot carry NaN or an
// infinity, so every payload checks its numbers with these before it builds
// anything.
namespace ostra::core::whiteboard::wire {

inline bool isFinite(double value) { return std::isfinite(value); }
inline bool isFinite(const WBDoublePoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline bool isFinite(const WBDoubleSize& s) { return std::isfinite(s.width) && std::isfinite(s.height); }

// Thrown by toJson when isWritable() is false; no JSON has been built then.
[[noreturn]] void refuseUnwritable(const char* payload);

picojson::value point(const WBDoublePoint& p);
picojson::value size(const WBDoubleSize& s);

}  // namespace ostra::core::whiteboard::wire
