#pragma once

#include <picojson.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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

// What readMember gives for each key, found in one walk over the members
// rather than one lookup each. The keys come in the object's own order
// (ascending bytes); each missing one reads as null, which isPresent tells
// from a member that is null.
void readMembers(const picojson::value& value, const std::string_view* keys, std::size_t count,
                 const picojson::value** found);

bool isPresent(const picojson::value* member);

template <std::size_t N>
std::array<const picojson::value*, N> readMembers(const picojson::value& value,
                                                  const std::string_view (&keys)[N])
{
    std::array<const picojson::value*, N> found;
    readMembers(value, keys, N, found.data());
    return found;
}

}  // namespace ostra::core::whiteboard
