#pragma once

#include <picojson.h>

#include <string>

// Strict reading of JSON from the live server and the portal: a missing
// member reads as null, and every type mismatch throws std::runtime_error with
// picojson's text. Nothing is logged here; callers do.
namespace ostra::core::whiteboard {

// The value itself, checked to be an object.
const picojson::value& readObject(const picojson::value& value);

const picojson::value& readMember(const picojson::value& value, const char* key);
const std::string& readString(const picojson::value& value, const char* key);
double readNumber(const picojson::value& value, const char* key);
const picojson::value& readObject(const picojson::value& value, const char* key);
const picojson::array& readArray(const picojson::value& value, const char* key);

}  // namespace ostra::core::whiteboard
