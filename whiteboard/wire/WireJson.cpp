#include "whiteboard/wire/WireJson.h"

#include <stdexcept>
#include <string>

namespace ostra::core::whiteboard::wire {

void refuseUnwritable(const char* payload)
{
    // The type picojson itself throws for such a number, so callers need one catch.
    throw std::overflow_error(std::string(payload) + " holds a number that JSON cannot carry");
}

// Filled in place and in key order: a stroke writes a thousand of these.
picojson::value point(const WBDoublePoint& p)
{
    picojson::value json(picojson::object_type, false);
    auto& object = json.get<picojson::object>();
    object.emplace_hint(object.end(), "x", picojson::value(p.x));
    object.emplace_hint(object.end(), "y", picojson::value(p.y));
    return json;
}

picojson::value size(const WBDoubleSize& s)
{
    picojson::value json(picojson::object_type, false);
    auto& object = json.get<picojson::object>();
    object.emplace_hint(object.end(), "height", picojson::value(s.height));
    object.emplace_hint(object.end(), "width", picojson::value(s.width));
    return json;
}

}  // namespace ostra::core::whiteboard::wire
