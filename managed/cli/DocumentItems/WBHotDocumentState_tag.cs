namespace libqorvwbWrapper
{
    // The core's document states, with its values.
    public enum WBHotDocumentState_tag : int
    {
        WB_HOT_DOCUMENT_STATE_UNKNOWN = 0,
        WB_HOT_DOCUMENT_STATE_UPLOADING = 1,
        WB_HOT_DOCUMENT_STATE_STANDBY = 2,
        WB_HOT_DOCUMENT_STATE_PUBLISH = 3,
    }
}
