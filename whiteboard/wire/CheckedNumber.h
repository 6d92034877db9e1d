#pragma once

#include <cstdint>
#include <string>

namespace ostra::core::whiteboard {

// Numbers that come from the server or the portal. A double does not fit every
// integer field, and an unchecked conversion of an out-of-range value is
// undefined, so integers are truncated toward zero and clamped into their range.
// Anything that is not a finite number is refused with std::runtime_error.

std::int32_t toInt32(double value);
std::uint32_t toUInt32(double value);

// The value itself, or std::runtime_error naming `what` when it is NaN or an infinity.
double requireFinite(double value, const char* what);

// The value as a float, or std::runtime_error naming `what` when it is not
// finite or lies beyond the range of a float (whose conversion is undefined).
float toFiniteFloat(double value, const char* what);

// Reads the leading numeric text the way atof does (leading blanks, a sign,
// decimal or "0x" hexadecimal digits; text that does not begin with a number
// gives 0), but always with "." as the decimal point whatever the process
// locale is. Text naming an infinity or NaN, or a value beyond the range of a
// double, is refused with std::runtime_error.
double readNumberText(const std::string& text);

}  // namespace ostra::core::whiteboard
