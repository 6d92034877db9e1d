#pragma once

#include "whiteboard/tools/ITool.h"

namespace ostra::core::whiteboard {

// Pans the page by each drag; the page editor keeps it within its scroll range.
class HandTool : public ITool {
public:
    using ITool::ITool;

    void mouseDraggedDelta(const WBFloatPoint& delta, std::uint32_t flags) override;
};

}  // namespace ostra::core::whiteboard
