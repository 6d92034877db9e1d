/*
 * Checks that text converts between UTF-8 and UTF-16 and back without loss, that malformed input
 * gives no value, and that the Windows 8.1 query answers false here.
 */
#include "common/Version.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

using namespace ostra::core::platform;

TEST(CodePage, RoundTripsUtf8ThroughUtf16OnBothCodePages)
{
    const std::string text = "N7MiniWBLog \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";
    for (unsigned codePage : {CODE_PAGE_ANSI, CODE_PAGE_UTF8}) {
        const auto wide = multiByteToWideChar(codePage, text);
        ASSERT_TRUE(wide.has_value());
        // Twelve ASCII characters, two kanji, a space and the emoji's two units make 17.
        EXPECT_EQ(wide->size(), 12u + 2u + 1u + 2u);  // the emoji takes a surrogate pair
        EXPECT_EQ(wideCharToMultiByte(codePage, *wide), text);
    }
}

TEST(CodePage, RefusesInvalidInputAndUnknownCodePages)
{
    // A lead byte without its continuation; the bytes on the next line never occur in UTF-8.
    EXPECT_FALSE(multiByteToWideChar(CODE_PAGE_UTF8, "\xC3").has_value());
    EXPECT_FALSE(multiByteToWideChar(CODE_PAGE_UTF8, "\xFF\xFE").has_value());
    const std::u16string loneSurrogate(1, char16_t(0xD800));
    EXPECT_FALSE(wideCharToMultiByte(CODE_PAGE_ANSI, loneSurrogate).has_value());
    EXPECT_FALSE(multiByteToWideChar(932, "abc").has_value());
    // Empty input is a success with an empty result.
    EXPECT_EQ(multiByteToWideChar(CODE_PAGE_UTF8, ""), std::u16string());
}

TEST(Version, IsNeverWindows81Here)
{
    EXPECT_FALSE(ostra::core::utils::isWindows81OrGreater());
}

}  // namespace
