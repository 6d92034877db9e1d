using System.Runtime.InteropServices;

namespace libqorvwbWrapper
{
    // The core's point, as it crosses the glue.
    [StructLayout(LayoutKind.Sequential)]
    internal struct WBFloatPoint
    {
        internal float x;
        internal float y;

        internal WBFloatPoint(float x, float y)
        {
            this.x = x;
            this.y = y;
        }
    }
}
