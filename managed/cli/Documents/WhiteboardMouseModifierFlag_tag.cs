using System;

namespace libqorvwbWrapper
{
    // The modifier keys held during a press, drag or release.
    [Flags]
    public enum WhiteboardMouseModifierFlag_tag : uint
    {
        WB_MOUSE_MODIFIER_FLAG_NONE = 0,
        WB_MOUSE_MODIFIER_FLAG_SHIFT = 1,
    }
}
