using System;
using libqorvwbWrapper.Native;

namespace libqorvwbWrapper
{
    // The core's completion of one download, held while the front end keeps
    // its delegate; each call runs the completion once with the path. The
    // core hands the result to the user-interface thread itself.
    internal sealed class DownloadCallbackWrapper : IDisposable
    {
        private IntPtr m_Callback;

        private DownloadCallbackWrapper(IntPtr completion)
        {
            m_Callback = completion;
        }

        ~DownloadCallbackWrapper()
        {
            Release();
        }

        internal static DownloadCallbackDelegate CreateInstance(IntPtr completion)
        {
            return new DownloadCallbackWrapper(completion).Calback;
        }

        internal void Calback(string localPath)
        {
            byte[] path = Utf8UnicodeConverter.ToUtf8(localPath);
            IntPtr completion = m_Callback;
            if (completion == IntPtr.Zero)
            {
                throw new ObjectDisposedException(nameof(DownloadCallbackWrapper));
            }
            GlueStatus.Check(NativeMethods.qorvwbcli_completion_run(completion, path, path.Length));
            GC.KeepAlive(this);
        }

        public void Dispose()
        {
            Release();
            GC.SuppressFinalize(this);
        }

        private void Release()
        {
            IntPtr completion = System.Threading.Interlocked.Exchange(ref m_Callback, IntPtr.Zero);
            if (completion != IntPtr.Zero)
            {
                NativeMethods.qorvwbcli_completion_release(completion);
            }
        }
    }
}
