namespace libqorvwbWrapper
{
    public enum WhiteboardShapeToolType_tag : int
    {
        WB_SHAPE_TOOL_TYPE_LINE = 0,
        WB_SHAPE_TOOL_TYPE_CROSS = 1,
        WB_SHAPE_TOOL_TYPE_RECT = 2,
        WB_SHAPE_TOOL_TYPE_RECT_LINE = 3,
        WB_SHAPE_TOOL_TYPE_TRIANGLE = 4,
        WB_SHAPE_TOOL_TYPE_TRIANGLE_LINE = 5,
        WB_SHAPE_TOOL_TYPE_CIRCLE = 6,
        WB_SHAPE_TOOL_TYPE_CIRCLE_LINE = 7,
        WB_SHAPE_TOOL_TYPE_STAR = 8,
        WB_SHAPE_TOOL_TYPE_STAR_LINE = 9,
    }
}
