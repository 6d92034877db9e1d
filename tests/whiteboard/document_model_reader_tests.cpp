/*
 * Checks how parsed picojson values become the whiteboard's points, sizes, annotations, pages,
 * documents and transform entries. The larger readers are tested on complete sample texts, which
 * the tests then damage one member at a time to show that a required member that is absent or of
 * the wrong type raises std::runtime_error. Coordinates may arrive as numbers or as text, and
 * integers follow the truncating and clamping rules of the number helpers. The last test covers
 * the model values themselves: what a fresh, a cleared and a copied one holds.
 */
#include "whiteboard/wire/DocumentModelReader.h"

#include "CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <picojson.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using namespace ostra::core::whiteboard;

// A parse error is recorded with the text but does not stop the test, so a slip in a sample
// literal shows up as such beside the failures that follow from it.
picojson::value json(const std::string& text)
{
    picojson::value value;
    const std::string error = picojson::parse(value, text);
    EXPECT_EQ(error, "") << text;
    return value;
}

// Returns the message of the std::runtime_error, or an empty string if the reader threw nothing;
// other exception types pass through. The parameter is a plain function pointer, so only lambdas
// without captures fit.
std::string failureOf(void (*read)(const picojson::value&), const std::string& text)
{
    try {
        read(json(text));
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// Some members are chosen to show a rule: type 1.9 must be truncated, color is the largest 32-bit
// unsigned value, and revision is present only to prove that it is ignored.
const char* const annotationText =
    R"({"id":"0_AB","type":1.9,"position":{"x":1.5,"y":2},"size":{"width":3,"height":4},)"
    R"("color":4294967295,"weight":2.5,"zOrder":7,"revision":9,"data":{"points":[{"x":0,"y":1}]}})";

struct PointCase {
    const char* text;
    double x;
    double y;
};

// Lets googletest name a failing case by its JSON text instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PointCase& c) { return out << c.text; }

class ReadPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(ReadPoint, Reads)
{
    const WBDoublePoint point = readPoint(json(GetParam().text));
    EXPECT_EQ(point.x, GetParam().x);
    EXPECT_EQ(point.y, GetParam().y);
}

// A pair may be two numbers or two texts. Texts follow the prefix rule, so " 7px" gives 7, "-2e1"
// gives -20 and "abc" gives 0 without an error.
INSTANTIATE_TEST_SUITE_P(Forms, ReadPoint,
                         ::testing::Values(PointCase{R"({"x":1.25,"y":-3})", 1.25, -3},
                                           PointCase{R"({"x":"10.5","y":"abc"})", 10.5, 0},
                                           PointCase{R"({"x":" 7px","y":"-2e1"})", 7, -20},
                                           PointCase{R"({"x":1e308,"y":-1e308})", 1e308, -1e308}));

// One number beside one text fails, even where each would be readable in a pair of its own kind.
TEST(ReadPointFails, OnMixedOrMissingMembers)
{
    const char* const texts[] = {
        R"({"x":1,"y":"2"})", R"({"x":"1","y":2})", R"({"x":1})", R"({"y":1})",
        R"({"x":true,"y":true})", R"([1,2])", R"("x")", "null",
    };
    for (const char* text : texts) {
        EXPECT_THROW(readPoint(json(text)), std::runtime_error) << text;
    }
}

// The messages come from picojson's own type assertions: the first from looking up a key in
// something that is no object, the second from getting a value as the wrong type. A type check
// placed ahead of them with its own wording would break this test.
TEST(ReadPointFails, WithPicojsonsTypeText)
{
    auto read = [](const picojson::value& v) { readPoint(v); };
    EXPECT_EQ(failureOf(read, "[1]"), "is<object>()");
    EXPECT_NE(failureOf(read, R"({"x":1,"y":"2"})").find("type mismatch"), std::string::npos);
}

TEST(ReadPointFails, OnTextsThatAreNotFinite)
{
    for (const char* text : {R"({"x":"inf","y":"0"})", R"({"x":"0","y":"nan"})",
                             R"({"x":"1e999","y":"0"})"}) {
        EXPECT_THROW(readPoint(json(text)), std::runtime_error) << text;
    }
}

TEST(ReadPointFails, OnNumbersThatAreNotFinite)
{
    // picojson cannot parse such a value, but a caller can build one.
    picojson::object object{{"x", picojson::value(0.0)}, {"y", picojson::value(0.0)}};
    const double infinity = std::numeric_limits<double>::infinity();
    // The value is set in place because picojson's constructor from a double throws on infinity by
    // itself, and the test would then fail before reaching readPoint.
    object["y"].set<double>(infinity);
    EXPECT_THROW(readPoint(picojson::value(object)), std::runtime_error);
}

TEST(ReadPoint, TextsIgnoreTheProcessLocale)
{
    const CommaDecimalLocale locale;
    if (!locale.active()) {
        GTEST_SKIP() << "localedef cannot build de_DE here";
    }
    // A reader that followed the comma locale would stop at the point and give 10 and 0.
    const WBDoublePoint point = readPoint(json(R"({"x":"10.5","y":"0.25"})"));
    EXPECT_EQ(point.x, 10.5);
    EXPECT_EQ(point.y, 0.25);
}

struct SizeCase {
    const char* text;
    double width;
    double height;
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) { return out << c.text; }

// Sizes come under two pairs of names, w/h and width/height. The short pair counts only when both
// of its members are there, and then it wins over the long one.
class ReadSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ReadSize, PrefersTheShortPairWhenBothAreThere)
{
    const WBDoubleSize size = readSize(json(GetParam().text));
    EXPECT_EQ(size.width, GetParam().width);
    EXPECT_EQ(size.height, GetParam().height);
}

// In the second case w has no h beside it, so its 3 is dropped and the long pair gives 30 by 40;
// the two pairs are never mixed.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadSize,
    ::testing::Values(SizeCase{R"({"w":3,"h":4,"width":30,"height":40})", 3, 4},
                      SizeCase{R"({"w":3,"width":30,"height":40})", 30, 40},
                      SizeCase{R"({"width":"8.5","height":"x"})", 8.5, 0},
                      SizeCase{R"({"w":"1","h":"2"})", 1, 2}));

// Half a pair with no full one to fall back on fails, as do mixed kinds and a text that is not
// finite.
TEST(ReadSizeFails, OnBadPairs)
{
    for (const char* text : {R"({"w":3})", R"({"width":1,"height":"2"})", R"({"width":"inf","height":"1"})",
                             "[]", "3"}) {
        EXPECT_THROW(readSize(json(text)), std::runtime_error) << text;
    }
}

TEST(ReadAnnotation, ReadsEveryMember)
{
    const iAnnotation annotation = readAnnotation(json(annotationText));
    EXPECT_EQ(annotation.id, "0_AB");
    EXPECT_EQ(annotation.type, 1);
    EXPECT_EQ(annotation.position.x, 1.5);
    EXPECT_EQ(annotation.position.y, 2);
    EXPECT_EQ(annotation.size.width, 3);
    EXPECT_EQ(annotation.size.height, 4);
    EXPECT_EQ(annotation.color, 4294967295u);
    EXPECT_EQ(annotation.weight, 2.5);
    EXPECT_EQ(annotation.zOrder, 7);
    // The sample carries revision 9, so 0 here shows that the member was skipped and not merely
    // absent.
    EXPECT_EQ(annotation.revision, 0u) << "the revision is not read from an annotation";
    EXPECT_EQ(annotation.data.serialize(), R"({"points":[{"x":0,"y":1}]})");
}

// Absent data is the one gap an annotation may have. It becomes JSON null, which differs from the
// empty string a default-constructed annotation holds.
TEST(ReadAnnotation, WithoutDataHoldsNull)
{
    picojson::value value = json(annotationText);
    value.get<picojson::object>().erase("data");
    EXPECT_TRUE(readAnnotation(value).data.is<picojson::null>());
}

// Numbers out of range do not reject the annotation: -1e300 becomes the lowest int, a colour of -5
// becomes 0 and 1e20 becomes the highest int.
TEST(ReadAnnotation, OutOfRangeIntegersSaturate)
{
    picojson::value value = json(annotationText);
    auto& object = value.get<picojson::object>();
    object["type"] = picojson::value(-1e300);
    object["color"] = picojson::value(-5.0);
    object["zOrder"] = picojson::value(1e20);
    const iAnnotation annotation = readAnnotation(value);
    EXPECT_EQ(annotation.type, -2147483647 - 1);
    EXPECT_EQ(annotation.color, 0u);
    EXPECT_EQ(annotation.zOrder, 2147483647);
}

TEST(ReadAnnotation, FailsOnAnyMissingOrMistypedMember)
{
    // "data" is left out of the list because it is optional.
    for (const char* key : {"id", "type", "position", "size", "color", "weight", "zOrder"}) {
        picojson::value value = json(annotationText);
        auto& object = value.get<picojson::object>();
        object.erase(key);
        EXPECT_THROW(readAnnotation(value), std::runtime_error) << "without " << key;
        // The replacement is a number, which is the wrong type for id, position and size only. For
        // the four numeric members 0.0 is valid, so the condition below leaves them out, and the
        // colour given as text after the loop covers a mistyped numeric member.
        object[key] = picojson::value(key == std::string("id") ? 1.0 : 0.0);
        if (key != std::string("type") && key != std::string("color") && key != std::string("weight") &&
            key != std::string("zOrder")) {
            EXPECT_THROW(readAnnotation(value), std::runtime_error) << "mistyped " << key;
        }
    }
    picojson::value value = json(annotationText);
    value.get<picojson::object>()["color"] = picojson::value("255");
    EXPECT_THROW(readAnnotation(value), std::runtime_error) << "colour as text";
}

// The page sits under "data" of an event message. The sample mixes the accepted forms on purpose:
// a short size pair, a position given as text and annotations with the long size pair.
const char* const pageText =
    R"({"event":"subscribePage","data":{"id":"p1","background":"http://x/1.png","contentType":"image",)"
    R"("memo":"m","size":{"w":800,"h":600},"scale":1.5,"position":{"x":"3","y":"4"},"annotations":[)"
    R"({"id":"a","type":0,"position":{"x":0,"y":0},"size":{"width":0,"height":0},"color":255,)"
    R"("weight":1,"zOrder":1,"data":{"points":[]}},)"
    R"({"id":"b","type":2,"position":{"x":5,"y":6},"size":{"width":0,"height":0},"color":255,)"
    R"("weight":12,"zOrder":2,"data":{"text":"hi"}}]}})";

TEST(ReadPage, ReadsThePageUnderData)
{
    const iPage page = readPage(json(pageText));
    EXPECT_EQ(page.id, "p1");
    EXPECT_EQ(page.background, "http://x/1.png");
    EXPECT_EQ(page.contentType, "image");
    EXPECT_EQ(page.memo, "m");
    EXPECT_EQ(page.size.width, 800);
    EXPECT_EQ(page.size.height, 600);
    EXPECT_EQ(page.scale, 1.5);
    EXPECT_EQ(page.position.x, 3);
    EXPECT_EQ(page.position.y, 4);
    ASSERT_EQ(page.annotations.size(), 2u);
    EXPECT_EQ(page.annotations[0].id, "a");
    EXPECT_EQ(page.annotations[1].data.serialize(), R"({"text":"hi"})");
}

// An empty array is a valid page without annotations, whereas a missing "annotations" member
// fails.
TEST(ReadPage, AnEmptyAnnotationArrayGivesNoAnnotations)
{
    picojson::value value = json(pageText);
    value.get("data").get<picojson::object>()["annotations"] = picojson::value(picojson::array());
    EXPECT_TRUE(readPage(value).annotations.empty());
}

TEST(ReadPage, FailsOnAnyMissingMemberOrBadAnnotation)
{
    for (const char* key : {"id", "background", "contentType", "memo", "size", "scale", "position", "annotations"}) {
        picojson::value value = json(pageText);
        value.get("data").get<picojson::object>().erase(key);
        EXPECT_THROW(readPage(value), std::runtime_error) << "without " << key;
    }
    picojson::value value = json(pageText);
    // Only the second annotation is damaged, yet the whole page is refused; no page with just the
    // readable annotations comes back.
    value.get("data").get("annotations").get<picojson::array>()[1].get<picojson::object>().erase("zOrder");
    EXPECT_THROW(readPage(value), std::runtime_error);
    EXPECT_THROW(readPage(json(R"({"data":[]})")), std::runtime_error);
    EXPECT_THROW(readPage(json("[]")), std::runtime_error);
}

// A message that the reader may take gives the same page, its annotations'
// "data" moved out of the message rather than copied.
TEST(ReadPage, TakingTheMessageReadsTheSame)
{
    const picojson::value kept = json(pageText);
    // A separate copy is given away, so the same message can be read both ways and compared.
    picojson::value given = kept;
    const iPage copied = readPage(kept);
    const iPage taken = readPage(std::move(given));
    ASSERT_EQ(taken.annotations.size(), copied.annotations.size());
    for (std::size_t i = 0; i < taken.annotations.size(); ++i) {
        EXPECT_EQ(taken.annotations[i].id, copied.annotations[i].id);
        EXPECT_EQ(taken.annotations[i].data.serialize(), copied.annotations[i].data.serialize());
    }
    // Looking into the message after std::move is intended here. The reader empties only what it
    // takes, so the tree can still be walked and the annotation's data is now null.
    EXPECT_TRUE(given.get("data").get("annotations").get<picojson::array>()[1].get("data").is<picojson::null>());
    picojson::value broken = json(pageText);
    broken.get("data").get("annotations").get<picojson::array>()[1].get<picojson::object>().erase("zOrder");
    // The overload that takes the message must apply the same checks as the copying one.
    EXPECT_THROW(readPage(std::move(broken)), std::runtime_error);
    picojson::value withoutData = json(annotationText);
    withoutData.get<picojson::object>().erase("data");
    EXPECT_TRUE(readAnnotation(std::move(withoutData)).data.is<picojson::null>());
}

// Summary pages name their picture "content" and carry no memo, scale, position or annotations,
// unlike the page message above.
const char* const documentText =
    R"({"id":"d1","title":"Plan","pageSummary":[)"
    R"({"id":"p1","content":"http://x/1.png","size":{"w":800,"h":600},"contentType":"image"},)"
    R"({"id":"p2","content":"","size":{"width":"10","height":"20"},"contentType":"none"}]})";

TEST(ReadDocument, ReadsTheSummaryPages)
{
    const iDocument document = readDocument(json(documentText));
    EXPECT_EQ(document.id, "d1");
    EXPECT_EQ(document.title, "Plan");
    ASSERT_EQ(document.pageSummary.size(), 2u);
    // The summary's "content" ends up in the same field that a full page fills from "background".
    EXPECT_EQ(document.pageSummary[0].background, "http://x/1.png");
    EXPECT_EQ(document.pageSummary[0].size.width, 800);
    EXPECT_EQ(document.pageSummary[1].size.height, 20);
    EXPECT_EQ(document.pageSummary[1].contentType, "none");
    EXPECT_TRUE(document.pageSummary[1].memo.empty());
}

TEST(ReadDocument, WithoutSummaryIsEmpty)
{
    EXPECT_TRUE(readDocument(json(R"({"id":"d","title":"t"})")).pageSummary.empty());
}

// A summary may be absent, but one that is present must be an array of complete pages: the third
// text fails because its page has no size. The id and title are required in either case.
TEST(ReadDocument, FailsOnABadSummary)
{
    const char* const texts[] = {
        R"({"id":"d","title":"t","pageSummary":{}})",
        R"({"id":"d","title":"t","pageSummary":[1]})",
        R"({"id":"d","title":"t","pageSummary":[{"id":"p","content":"","contentType":""}]})",
        R"({"id":"d","pageSummary":[]})",
        R"({"title":"t"})",
    };
    for (const char* text : texts) {
        EXPECT_THROW(readDocument(json(text)), std::runtime_error) << text;
    }
}

TEST(EditTransformAnnotation, ReadsIdGeometryAndRevision)
{
    // The revision is 2^32, one above the unsigned range, so it clamps to 4294967295. The type in
    // the text is ignored and the entry keeps its default of -1.
    const EditTransformAnnotation entry(
        json(R"({"id":"1_X","position":{"x":1,"y":2},"size":{"w":3,"h":4},"revision":4294967296,"type":1})"));
    EXPECT_EQ(entry.id, "1_X");
    EXPECT_EQ(entry.position.y, 2);
    EXPECT_EQ(entry.size.width, 3);
    EXPECT_EQ(entry.revision, 4294967295u);
    EXPECT_EQ(entry.type, -1);
}

// Unlike coordinates, the revision has no text form: "1" in quotes fails.
TEST(EditTransformAnnotation, FailsOnBadMembers)
{
    const char* const texts[] = {
        R"({"position":{"x":1,"y":2},"size":{"w":3,"h":4},"revision":1})",
        R"({"id":"a","position":[1,2],"size":{"w":3,"h":4},"revision":1})",
        R"({"id":"a","position":{"x":1,"y":2},"size":5,"revision":1})",
        R"({"id":"a","position":{"x":1,"y":2},"size":{"w":3,"h":4},"revision":"1"})",
        R"({"id":"a","position":{"x":"-inf","y":2},"size":{"w":3,"h":4},"revision":1})",
    };
    for (const char* text : texts) {
        EXPECT_THROW(EditTransformAnnotation{json(text)}, std::runtime_error) << text;
    }
}

TEST(ModelValues, ClearAndCopy)
{
    iPage page = readPage(json(pageText));
    // Copied before the clear, so the checks on it below show that the two pages share no
    // annotations or data.
    const iPage copy = page;
    page.clear();
    EXPECT_TRUE(page.empty());
    EXPECT_TRUE(page.annotations.empty());
    EXPECT_EQ(page.size.width, 0);
    // A cleared page is therefore not equal to a fresh one: scale and position survive, while a
    // new page starts with scale 0.
    EXPECT_EQ(page.scale, 1.5) << "clear keeps the view";
    EXPECT_EQ(page.position.x, 3);
    ASSERT_EQ(copy.annotations.size(), 2u);
    EXPECT_EQ(copy.annotations[1].data.serialize(), R"({"text":"hi"})");

    iAnnotation annotation = copy.annotations[1];
    annotation.clear();
    EXPECT_TRUE(annotation.empty());
    EXPECT_EQ(annotation.type, -1);
    EXPECT_EQ(annotation.color, 0u);
    // Clearing puts data back to a string, as in a fresh annotation, and not to null.
    EXPECT_TRUE(annotation.data.is<std::string>());

    const iAnnotation fresh;
    EXPECT_EQ(fresh.type, -1);
    EXPECT_EQ(fresh.data.serialize(), "\"\"");
    EXPECT_EQ(iPage().scale, 0);

    iDocument document = readDocument(json(documentText));
    document.clear();
    EXPECT_TRUE(document.empty());
    EXPECT_TRUE(document.title.empty());
    EXPECT_TRUE(document.pageSummary.empty());
}

}  // namespace
