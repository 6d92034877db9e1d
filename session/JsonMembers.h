#pragma once

#include <picojson.h>

#include <string>
#include <utility>

// Members ready to be put into a picojson::object; each value holds a copy.
namespace ostra::core::whiteboard {

using JsonMember = std::pair<std::string, picojson::value>;

JsonMember makeObjectMember(const char* key, const picojson::object& value);
JsonMember makeStringMember(const char* key, const std::string& value);
JsonMember makeTokenMember(const std::string& value);
JsonMember makeRevisionMember(const std::string& value);
JsonMember makeDocumentIDMember(const std::string& value);
JsonMember makeDataMember(const std::string& value);

}  // namespace ostra::core::whiteboard
