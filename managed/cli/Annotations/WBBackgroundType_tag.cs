namespace libqorvwbWrapper
{
    public enum WBBackgroundType_tag : int
    {
        WB_BACKGROUND_TYPE_NON = 0,
        WB_BACKGROUND_TYPE_PDF = 1,
        WB_BACKGROUND_TYPE_IMG = 2,
    }
}
