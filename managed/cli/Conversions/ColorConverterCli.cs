using System.Windows.Media;

namespace libqorvwbWrapper
{
    // The core's colour: red in bits 24-31, green 16-23, blue 8-15, alpha 0-7.
    public class ColorConverterCli
    {
        public static Color ToColor(uint rgba)
        {
            return Color.FromArgb((byte)rgba, (byte)(rgba >> 24), (byte)(rgba >> 16), (byte)(rgba >> 8));
        }

        public static uint ToRgba(Color color)
        {
            return (uint)color.R << 24 | (uint)color.G << 16 | (uint)color.B << 8 | color.A;
        }
    }
}
