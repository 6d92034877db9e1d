namespace libqorvwbWrapper
{
    // A thumbnail download that the front end tracks: it raises only what it
    // is told to.
    public class WBThumbnailDLRequestCli
    {
        public delegate void OnThumbnailDLCompleteDelegate(ThumbnailCli thumbnail);
        public delegate void OnThumbnailDLFailedDelegate();

        public event OnThumbnailDLCompleteDelegate OnThumbnailDLComplete;
        public event OnThumbnailDLFailedDelegate OnThumbnailDLFailed;

        public void NotifyThumbnailDLComplete(ThumbnailCli thumbnail)
        {
            OnThumbnailDLComplete?.Invoke(thumbnail);
        }

        public void NotifyThumbnailDLFailed()
        {
            OnThumbnailDLFailed?.Invoke();
        }
    }
}
