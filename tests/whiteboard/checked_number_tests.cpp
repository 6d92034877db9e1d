/*
 * Pins how a double or a piece of text becomes a number that the whiteboard model can hold.
 * Integer conversion truncates and then clamps to the range of the type, while NaN throws. Text is
 * read by its longest numeric prefix, whatever the process locale, and yields 0 if there is none.
 * Results a finite double cannot represent are refused with std::runtime_error instead of being
 * clamped.
 */
#include "whiteboard/wire/CheckedNumber.h"

#include "CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using namespace ostra::core::whiteboard;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(CheckedNumber, IntegersTruncateTowardZeroAndSaturate)
{
    struct Case {
        double in;
        std::int32_t asInt;
        std::uint32_t asUnsigned;
    };
    // Both conversions run on each input, so a row shows where they part: 2147483648.0 is one too
    // many for the signed type and clamps, yet fits the unsigned one. The lowest signed value is
    // written as a subtraction because the literal 2147483648 does not fit a 32-bit int.
    const Case cases[] = {
        {1.9, 1, 1},
        {-1.9, -1, 0},
        {2147483647.5, 2147483647, 2147483647u},
        {2147483648.0, 2147483647, 2147483648u},
        {4294967295.0, 2147483647, 4294967295u},
        {4294967296.0, 2147483647, 4294967295u},
        {-2147483648.7, -2147483647 - 1, 0},
        {-1e300, -2147483647 - 1, 0},
        {1e300, 2147483647, 4294967295u},
        {inf, 2147483647, 4294967295u},
        {-inf, -2147483647 - 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toInt32(c.in), c.asInt) << c.in;
        EXPECT_EQ(toUInt32(c.in), c.asUnsigned) << c.in;
    }
}

// Infinity has a nearest bound to clamp to, but NaN has none, so it must throw.
TEST(CheckedNumber, NaNIsNoInteger)
{
    EXPECT_THROW(toInt32(nan), std::runtime_error);
    EXPECT_THROW(toUInt32(nan), std::runtime_error);
}

TEST(CheckedNumber, RequireFiniteNamesTheField)
{
    EXPECT_EQ(requireFinite(-2.5, "scale"), -2.5);
    for (double bad : {inf, -inf, nan}) {
        // A plain try block is used because the message is checked too; ADD_FAILURE is reached
        // only if nothing was thrown.
        try {
            requireFinite(bad, "scale");
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("scale"), std::string::npos);
        }
    }
}

TEST(CheckedNumber, NumberTextReadsLikeAtof)
{
    struct Case {
        const char* text;
        double value;
    };
    // An incomplete tail is dropped, not refused: "1e" reads as 1 and "0x" as 0. A second sign
    // leaves no number at all, so "+-5" is 0. Hexadecimal exponents are powers of two: "-0x1p3" is
    // -(1 * 2^3) = -8.
    const Case cases[] = {
        {"10.5", 10.5},      {"  -3.25", -3.25}, {"+7", 7},         {"12abc", 12},
        {"1e3", 1000},       {"1e", 1},          {".5", 0.5},        {"0x10", 16},
        {"0x", 0},           {"abc", 0},         {"", 0},            {"-", 0},
        {"+-5", 0},          {"--5", 0},         {"\t\n 4", 4},      {"5 6", 5},
        {"-0x1p3", -8},      {"0xzz", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readNumberText(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(CheckedNumber, NumberTextThatIsNotFiniteIsRefused)
{
    // 1e-400 lies below the smallest double above zero and is refused like an overflow, not
    // rounded to 0.
    for (const char* text : {"inf", "-infinity", "nan", "NAN(12)", "1e999", "-1e400", "1e-400", "0x1p99999"}) {
        EXPECT_THROW(readNumberText(text), std::runtime_error) << text;
    }
}

TEST(CheckedNumber, NumberTextIgnoresTheProcessLocale)
{
    const CommaDecimalLocale locale;
    if (!locale.active()) {
        GTEST_SKIP() << "localedef cannot build de_DE here";
    }
    // Without this check the next lines could pass merely because the locale had no effect.
    ASSERT_EQ(std::atof("10,5"), 10.5);  // the locale really reads a comma
    EXPECT_EQ(readNumberText("10.5"), 10.5);
    // Reading stops at the comma, which is no decimal separator here.
    EXPECT_EQ(readNumberText("10,5"), 10);
}

}  // namespace
