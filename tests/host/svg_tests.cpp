// The page pictures: what from a server's text reaches the SVG, and how two
// sides' pictures are told apart.
#include "host/PagePicture.h"
#include "host/Svg.h"

#include <gtest/gtest.h>

namespace {

using namespace host;

// Broken UTF-8 costs one U+FFFD for each byte that cannot be decoded: the cut E2 80 gives two, the
// surrogate ED A0 80 gives three. U+FFFE decodes properly but is not an XML character, so its
// three bytes give a single replacement.
TEST(SvgTest, TextFromOutsideBecomesWellFormedXml)
{
    struct Case {
        const char* name;
        std::string text;
        std::string escaped;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    // In the controls case the literal is split after \x01 because the hex escape would otherwise
    // swallow the b. The zero byte is appended as a counted string, since a plain literal would
    // end at it.
    const std::vector<Case> cases = {
        {"markup", "<b>&\"'</b>", "&lt;b&gt;&amp;&quot;&apos;&lt;/b&gt;"},
        {"an entity stays text", "&amp;", "&amp;amp;"},
        {"UTF-8 passes", "\xC3\xA4\xE2\x80\x93\xF0\x9F\x98\x80", "\xC3\xA4\xE2\x80\x93\xF0\x9F\x98\x80"},
        {"tab and newline pass", "a\tb\nc", "a\tb\nc"},
        {"controls XML cannot hold", std::string("a\x01" "b\x1F", 4) + std::string(1, '\0'), "a" + replacement + "b" + replacement + replacement},
        {"a lone continuation byte", "a\x80z", "a" + replacement + "z"},
        {"a cut sequence at the end", "ab\xE2\x80", "ab" + replacement + replacement},
        {"an overlong slash", "\xC0\xAF", replacement + replacement},
        {"a surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"U+FFFE", "\xEF\xBF\xBE", replacement},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(svg::escape(c.text), c.escaped) << c.name;
    }
}

TEST(SvgTest, NumbersAreShortAndNeverNegativeZero)
{
    // Numbers keep at most two decimals and drop trailing zeros. -0.001 rounds to zero and must
    // lose its sign too.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0"}, {-0.0f, "0"}, {-0.001f, "0"}, {12.5f, "12.5"}, {1.0f / 3, "0.33"}, {-7.0f, "-7"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(svg::number(value), text) << value;
    }
    // SVG has no notation for NaN or infinity, so both are written as 0.
    EXPECT_EQ(svg::number(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(svg::number(std::numeric_limits<float>::infinity()), "0");
}

TEST(SvgTest, AShapeDraggedUpAndLeftStaysInItsBox)
{
    using namespace ostra::core::whiteboard;
    // A rect may not have a negative width or height in SVG, so the corner moves instead: 100 - 40
    // = 60 and 100 - 20 = 80, with size 40 by 20. The colour is packed as red, green, blue, alpha,
    // so the last FF is opacity 1.
    EXPECT_EQ(svg::shape(WB_SHAPE_TOOL_TYPE_RECT, 100, 100, -40, -20, 0xFF0000FF, 2),
              R"(<rect x="60" y="80" width="40" height="20" fill="#ff0000" fill-opacity="1"/>)");
    // A line keeps its direction.
    EXPECT_NE(svg::shape(WB_SHAPE_TOOL_TYPE_LINE, 100, 100, -40, -20, 0xFF, 2).find(R"(x1="100" y1="100" x2="60" y2="80")"),
              std::string::npos);
    // Alpha 0x80 of the packing is the opacity.
    EXPECT_NE(svg::text(0, 0, "t", 0x11223380, 10).find(R"(fill="#112233" fill-opacity="0.5")"), std::string::npos);
}

TEST(SvgTest, ATextCannotBreakOutOfItsElement)
{
    const std::string element = svg::text(1, 2, "</text><script>alert(1)</script>", 0xFF, 12);
    EXPECT_EQ(element.find("<script"), std::string::npos);
    // The closing tag has 7 characters, so its last occurrence must be the very end of the
    // element.
    EXPECT_EQ(element.rfind("</text>"), element.size() - 7);
    // An unescaped quote would end the href attribute and turn the rest into an attribute of its
    // own.
    const std::string href = svg::image("a\"onload=\"x.png", 10, 10);
    EXPECT_EQ(href.find("\"onload"), std::string::npos);
}

// Page ID and height are the same for each picture made here, so two of them can differ only in
// layers and width.
PagePicture picture(std::vector<svg::Layer> layers, float width = 100)
{
    PagePicture p;
    p.pageID = "p1";
    p.width = width;
    p.height = 50;
    p.layers = std::move(layers);
    return p;
}

TEST(PictureComparisonTest, TellsWhatEachSideHoldsAlone)
{
    struct Case {
        const char* name;
        PagePicture first;
        PagePicture second;
        std::vector<std::string> onlyFirst;
        std::vector<std::string> onlySecond;
        bool sizesDiffer;
    };
    // Marks are matched by count within their layer, regardless of order: two <a/> against one
    // leaves one <a/> over. Leftovers are reported as the layer name, a colon and the mark.
    const std::vector<Case> cases = {
        {"the same marks in another order", picture({{"annotations", {"<a/>", "<b/>"}}}),
         picture({{"annotations", {"<b/>", "<a/>"}}}), {}, {}, false},
        {"a mark missing on one side", picture({{"annotations", {"<a/>", "<b/>"}}}),
         picture({{"annotations", {"<a/>"}}}), {"annotations: <b/>"}, {}, false},
        {"a mark held twice", picture({{"annotations", {"<a/>", "<a/>"}}}), picture({{"annotations", {"<a/>"}}}),
         {"annotations: <a/>"}, {}, false},
        {"the same mark on another layer", picture({{"annotations", {"<a/>"}}, {"pointers", {}}}),
         picture({{"annotations", {}}, {"pointers", {"<a/>"}}}), {"annotations: <a/>"}, {"pointers: <a/>"}, false},
        {"another page size", picture({}), picture({}, 200), {}, {}, true},
    };
    for (const auto& c : cases) {
        const PictureDifference difference = compare(c.first, c.second);
        EXPECT_EQ(difference.onlyFirst, c.onlyFirst) << c.name;
        EXPECT_EQ(difference.onlySecond, c.onlySecond) << c.name;
        EXPECT_EQ(difference.sizesDiffer, c.sizesDiffer) << c.name;
        // empty() has to take the page size into account too, not just the two lists.
        EXPECT_EQ(difference.empty(), c.onlyFirst.empty() && c.onlySecond.empty() && !c.sizesDiffer) << c.name;
    }
}

}  // namespace
