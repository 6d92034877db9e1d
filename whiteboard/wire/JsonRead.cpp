/*
 * Typed access to parsed JSON. The single-member readers all go through readMember, and picojson's
 * typed get does the type check by throwing. The references handed back point into the value
 * passed in, or to a constant null for a missing member, so that value must outlive them.
 */
#include "whiteboard/wire/JsonRead.h"

#include <cassert>
#include <stdexcept>

namespace ostra::core::whiteboard {

const picojson::value& readObject(const picojson::value& value)
{
    // Called only for its check: get throws when the value is not an object, and its result is
    // dropped.
    value.get<picojson::object>();
    return value;
}

const picojson::value& readMember(const picojson::value& value, const char* key)
{
    return value.get(key);
}

const std::string& readString(const picojson::value& value, const char* key)
{
    return readMember(value, key).get<std::string>();
}

double readNumber(const picojson::value& value, const char* key)
{
    return readMember(value, key).get<double>();
}

const picojson::value& readObject(const picojson::value& value, const char* key)
{
    return readObject(readMember(value, key));
}

const picojson::array& readArray(const picojson::value& value, const char* key)
{
    return readMember(value, key).get<picojson::array>();
}

namespace {

// Told apart by address, not content: readMembers gives out this one null for absent keys, so
// isPresent can distinguish it from a member sent as null.
const picojson::value missing;

}  // namespace

bool isPresent(const picojson::value* member)
{
    return member != &missing;
}

void readMembers(const picojson::value& value, const std::string_view* keys, std::size_t count,
                 const picojson::value** found)
{
    if (!value.is<picojson::object>()) {
        // The text picojson's own lookup throws.
        throw std::runtime_error("is<object>()");
    }
    const picojson::object& object = value.get<picojson::object>();
    auto member = object.begin();
    // One forward merge: member never steps back, so a key out of ascending order could be missed.
    // With members a, c and keys b, c, the walk stops at c for b (missing), then matches c.
    for (std::size_t i = 0; i < count; ++i) {
        assert(i == 0 || keys[i - 1] < keys[i]);
        while (member != object.end() && std::string_view(member->first) < keys[i]) {
            ++member;
        }
        const bool present = member != object.end() && member->first == keys[i];
        found[i] = present ? &member->second : &missing;
    }
}

}  // namespace ostra::core::whiteboard
