#pragma once

#include "whiteboard/wire/WBDoublePoint.h"
#include "whiteboard/wire/WBDoubleSize.h"

#include <cstdint>
#include <string>

namespace ostra::core::whiteboard {

// One moved or resized annotation; the revision as the sender knows it.
struct WBAnnotationTransformObject_tag {
    std::string id;
    std::uint32_t revision = 0;
    WBDoubleSize size;
    WBDoublePoint position;
};

}  // namespace ostra::core::whiteboard
