namespace libqorvwbWrapper
{
    // Reports the downloaded file's local path; may be called on any thread.
    public delegate void DownloadCallbackDelegate(string localPath);

    // The front end's downloader of page images: it fetches url into a folder
    // named dirName and reports the local path through callback once done.
    public interface IDownloaderCli
    {
        void Download(string url, string dirName, DownloadCallbackDelegate callback);
    }
}
