using System.Runtime.CompilerServices;
using System.Text;
using System.Windows;
using System.Windows.Media;
using NUnit.Framework;

namespace libqorvwbWrapper.Tests
{
    [TestFixture]
    public class ConversionTests
    {
        [TestCase(null)]
        [TestCase("")]
        public void NullAndEmptyStringsGiveAnEmptyUtf8String(string s)
        {
            Assert.That(Utf8UnicodeConverter.ToUtf8(s), Is.Empty);
        }

        [Test]
        public void StringsConvertOnlyUpToTheirFirstNul()
        {
            Assert.That(Utf8UnicodeConverter.ToUtf8("ab\0cd"), Is.EqualTo(new byte[] { 0x61, 0x62 }));
            Assert.That(Utf8UnicodeConverter.ToUnicode(new byte[] { 0x61, 0, 0x62 }), Is.EqualTo("a"));
        }

        [TestCase("Grüße, 世界")]
        [TestCase("\U0001F600 emoji")]
        public void TextRoundTripsThroughUtf8(string text)
        {
            byte[] utf8 = Utf8UnicodeConverter.ToUtf8(text);
            Assert.That(utf8, Is.EqualTo(Encoding.UTF8.GetBytes(text)));
            Assert.That(Utf8UnicodeConverter.ToUnicode(utf8), Is.EqualTo(text));
        }

        [Test]
        public void InvalidUtf8BecomesTheReplacementCharacter()
        {
            Assert.That(Utf8UnicodeConverter.ToUnicode(new byte[] { 0x61, 0xFF, 0x62 }), Is.EqualTo("a\uFFFDb"));
        }

        [Test]
        public void MultiByteAddsOneNulAndReportsUnconvertibleCharacters()
        {
            var flag = new StrongBox<bool>(true);
            Assert.That(Utf8UnicodeConverter.ToMultiByte(0, "ab", flag), Is.EqualTo(new byte[] { 0x61, 0x62, 0 }));
            Assert.That(flag.Value, Is.False);
            Assert.That(Utf8UnicodeConverter.ToMultiByte(0, null, flag), Is.EqualTo(new byte[] { 0 }));

            bool unconvertible;
            // A lone surrogate has no equivalent in any code page.
            Utf8UnicodeConverter.ToAsciiCodePage("a\uD800b", out unconvertible);
            Assert.That(unconvertible, Is.True);
            Utf8UnicodeConverter.ToAsciiCodePage("/tmp/logs", out unconvertible);
            Assert.That(unconvertible, Is.False);
        }

        [Test]
        public void ColoursKeepTheirChannelsBothWays()
        {
            Color color = ColorConverterCli.ToColor(0xFF000080);
            Assert.That(new[] { color.R, color.G, color.B, color.A }, Is.EqualTo(new byte[] { 255, 0, 0, 128 }));
            Assert.That(ColorConverterCli.ToRgba(color), Is.EqualTo(0xFF000080));
            Assert.That(ColorConverterCli.ToRgba(Color.FromArgb(1, 2, 3, 4)), Is.EqualTo(0x02030401));
        }

        [Test]
        public void PointsRoundToTheNearestFloatsAndWidenExactly()
        {
            WBFloatPoint point = ValueConverter.ToFloatPoint(new Point(0.1, 2.5));
            Assert.That(point.x, Is.EqualTo(0.1f));
            Assert.That(point.y, Is.EqualTo(2.5f));
            Assert.That(ValueConverter.ToPoint(point), Is.EqualTo(new Point((double)0.1f, 2.5)));
        }

        [Test]
        public void SizesTakeTheHeightFirst()
        {
            Assert.That(ValueConverter.ToSize(600, 800), Is.EqualTo(new Size(800, 600)));
        }

        [Test]
        public void NonFinitePointsConvertWithoutFailing()
        {
            WBFloatPoint point = ValueConverter.ToFloatPoint(new Point(double.NaN, 1e300));
            Assert.That(float.IsNaN(point.x), Is.True);
            Assert.That(float.IsPositiveInfinity(point.y), Is.True);
        }
    }
}
