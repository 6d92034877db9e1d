#pragma once

#include "common/WBFloatPoint.h"
#include "common/WBFloatSize.h"

namespace ostra::core::whiteboard {

// Keeps a scroll offset within [extent / scale - extent, 0] on each axis
// (width for x, height for y), as the page's local operations do.
WBFloatPoint limitLocation(WBFloatPoint location, const WBFloatSize& size, float scale);

}  // namespace ostra::core::whiteboard
