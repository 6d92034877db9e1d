#include "whiteboard/wire/JsonRead.h"

namespace ostra::core::whiteboard {

const picojson::value& readObject(const picojson::value& value)
{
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

}  // namespace ostra::core::whiteboard
