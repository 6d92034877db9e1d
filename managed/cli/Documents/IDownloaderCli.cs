namespace libqorvwbWrapper
{
    // Reports where a download was stored; may be called on any thread.
    // (A C# interface cannot nest it, so it sits beside the interface.)
    public delegate void DownloadCallbackDelegate(string localPath);

    // The front end's downloader of page images.
    public interface IDownloaderCli
    {
        void Download(string url, string dirName, DownloadCallbackDelegate callback);
    }
}
