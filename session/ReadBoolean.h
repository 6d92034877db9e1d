#pragma once

#include <picojson.h>

namespace ostra::core::whiteboard {

// A JSON boolean, or the exact strings "true" and "false"; anything else
// throws std::runtime_error("error in boolean string.").
bool readBoolean(const picojson::value& value);

}  // namespace ostra::core::whiteboard
