/*
 * Accepts a boolean in either of two JSON forms, native or text.
 */
#include "session/ReadBoolean.h"

#include <stdexcept>

namespace ostra::core::whiteboard {

bool readBoolean(const picojson::value& value)
{
    if (value.is<bool>()) {
        return value.get<bool>();
    }
    if (value.is<std::string>()) {
        const auto& text = value.get<std::string>();
        if (text == "true") {
            return true;
        }
        if (text == "false") {
            return false;
        }
    }
    // Numbers, null, arrays and objects end here, and so do strings such as "True" or "1".
    throw std::runtime_error("error in boolean string.");
}

}  // namespace ostra::core::whiteboard
