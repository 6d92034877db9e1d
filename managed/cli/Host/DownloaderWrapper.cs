namespace libqorvwbWrapper
{
    // The managed half of the core's downloader: asks the front end's
    // downloader on the core's calling thread.
    internal sealed class DownloaderWrapper
    {
        // The core's copies of this object are rooted by their handles, and
        // a front end commonly keeps its editors where its downloader is: the
        // client's Dispose lets go of the downloader, or those editors and the
        // sessions behind them would never be collected.
        private volatile IDownloaderCli m_Downloader;

        internal DownloaderWrapper(IDownloaderCli downloader)
        {
            m_Downloader = downloader;
        }

        // Without a downloader the completion is never run.
        internal void Download(string url, string dirName, DownloadCallbackDelegate callback)
        {
            m_Downloader?.Download(url, dirName, callback);
        }

        // Downloads asked for from here on are not passed on.
        internal void Close()
        {
            m_Downloader = null;
        }
    }
}
