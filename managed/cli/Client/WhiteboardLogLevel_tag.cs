namespace libqorvwbWrapper
{
    // The core's log levels, with its values.
    public enum WhiteboardLogLevel_tag : int
    {
        WB_LOG_LEVEL_TRACE = 0,
        WB_LOG_LEVEL_DEBUG = 1,
        WB_LOG_LEVEL_INFO = 2,
        WB_LOG_LEVEL_WARNING = 3,
        WB_LOG_LEVEL_ERROR = 4,
        WB_LOG_LEVEL_CRITICAL = 5,
        WB_LOG_LEVEL_OFF = 6,
    }
}
