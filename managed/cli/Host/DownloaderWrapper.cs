namespace libqorvwbWrapper
{
    // The managed half of the core's downloader: asks the front end's
    // downloader on the core's calling thread.
    internal sealed class DownloaderWrapper
    {
        private readonly IDownloaderCli m_Downloader;

        internal DownloaderWrapper(IDownloaderCli downloader)
        {
            m_Downloader = downloader;
        }

        // Without a downloader the completion is never run.
        internal void Download(string url, string dirName, DownloadCallbackDelegate callback)
        {
            m_Downloader?.Download(url, dirName, callback);
        }
    }
}
