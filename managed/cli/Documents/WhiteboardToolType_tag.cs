namespace libqorvwbWrapper
{
    public enum WhiteboardToolType_tag : int
    {
        WB_TOOL_TYPE_FREE_HAND_DRAW = 0,
        WB_TOOL_TYPE_HAND = 1,
        WB_TOOL_TYPE_POINTER = 2,
        WB_TOOL_TYPE_NONE = 3,
        WB_TOOL_TYPE_SHAPE = 4,
        WB_TOOL_TYPE_TEXT = 5,
    }
}
