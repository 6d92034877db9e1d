using System.Windows;

namespace libqorvwbWrapper
{
    // The number conversions that every wrapper shares: doubles rounded to the
    // nearest float on the way in, floats widened exactly on the way out.
    internal static class ValueConverter
    {
        internal static WBFloatPoint ToFloatPoint(Point point)
        {
            return new WBFloatPoint((float)point.X, (float)point.Y);
        }

        internal static Point ToPoint(WBFloatPoint point)
        {
            return new Point(point.x, point.y);
        }

        // The core's size holds the height first, then the width.
        internal static Size ToSize(float height, float width)
        {
            return new Size(width, height);
        }
    }
}
