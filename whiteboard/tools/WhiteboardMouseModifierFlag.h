#pragma once

namespace ostra::core::whiteboard {

// Bit flags of presses, drags and releases; the wrapper mirrors these values.
enum WhiteboardMouseModifierFlag_tag : unsigned {
    WB_MOUSE_MODIFIER_FLAG_NONE = 0,
    WB_MOUSE_MODIFIER_FLAG_SHIFT = 1,
};

}  // namespace ostra::core::whiteboard
