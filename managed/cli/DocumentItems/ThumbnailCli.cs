using System;
using System.Runtime.InteropServices;

namespace libqorvwbWrapper
{
    // A thumbnail image's bytes, copied from native memory.
    public class ThumbnailCli
    {
        public ThumbnailCli(IntPtr data, uint size)
        {
            if (data == IntPtr.Zero)
            {
                throw new ArgumentNullException(nameof(data));
            }
            Data = new byte[size];
            Marshal.Copy(data, Data, 0, (int)size);
            Size = size;
        }

        public byte[] Data { get; }

        public uint Size { get; }
    }
}
