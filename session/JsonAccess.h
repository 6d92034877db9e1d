#pragma once

#include <picojson.h>

#include <string>

namespace libqorvwb {

// Strict member access for messages from the live server: a missing member
// reads as null, and every type mismatch throws std::runtime_error with
// picojson's text.
const picojson::value& memberOf(const picojson::value& value, const char* key);
const std::string& stringAt(const picojson::value& value, const char* key);
double numberAt(const picojson::value& value, const char* key);
const picojson::value& objectAt(const picojson::value& value, const char* key);
const picojson::array& arrayAt(const picojson::value& value, const char* key);

}  // namespace libqorvwb
