/*
 * Tests a JSON parser that reports failure by its return value and an error text, and that limits
 * how deep objects and arrays may nest. Small helpers build texts of an exact depth, so that the
 * cases can sit right at the limit of 100 and just past it. The other cases check that brackets in
 * strings do not count and that closing a level gives it back.
 */
#include "whiteboard/wire/JsonParse.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ostra::core::whiteboard;

// levels times open, the innermost value, levels times close.
std::string nested(int levels, const std::string& open, const std::string& inner, const std::string& close)
{
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += open;
    }
    text += inner;
    for (int i = 0; i < levels; ++i) {
        text += close;
    }
    return text;
}

std::string repeated(int times, const std::string& part)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// The innermost value is a plain number, so the count of levels is exactly the nesting depth:
// objects(2) is {"a":{"a":1}}.
std::string objects(int levels) { return nested(levels, R"({"a":)", "1", "}"); }
std::string arrays(int levels) { return nested(levels, "[", "1", "]"); }

const std::string kTooDeep = "JSON nested deeper than 100 levels";

// An error of "*" stands for any message that is not empty, for cases where the wording is not
// pinned.
struct ParseCase {
    const char* name;
    std::string text;
    // Empty: the text is one JSON value that must be taken.
    std::string error;
};

// Prints the name because the text itself can be huge: objects(10000) has 60001 characters.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseJson : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseJson, TakesWhatNestsWithinTheLimitAndNeverThrows)
{
    const auto& c = GetParam();
    picojson::value value;
    // Filled beforehand so that a successful parse has to clear it to match the empty error
    // expected.
    std::string error = "left over";
    const bool parsed = parseJson(c.text, value, error);
    EXPECT_EQ(parsed, c.error.empty());
    if (c.error == "*") {
        EXPECT_FALSE(error.empty());
    } else {
        EXPECT_EQ(error, c.error);
    }
    if (parsed) {
        EXPECT_FALSE(value.is<picojson::null>());
    }
}

// Mixed nesting counts both kinds: 50 pairs plus the inner {} make 101. The escaped backslash
// closes its string, so the 100 arrays after it count on top of the outer one. With siblings, 1 +
// 99 levels pass and 1 + 100 fail, however many objects were closed before. The names become part
// of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    JsonParse, ParseJson,
    ::testing::Values(
        ParseCase{"ObjectsNested100Levels", objects(100), ""},
        ParseCase{"ObjectsNested101Levels", objects(101), kTooDeep},
        ParseCase{"ObjectsNested10000Levels", objects(10000), kTooDeep},
        ParseCase{"ArraysNested100Levels", arrays(100), ""},
        ParseCase{"ArraysNested101Levels", arrays(101), kTooDeep},
        ParseCase{"ArraysNested10000Levels", arrays(10000), kTooDeep},
        ParseCase{"ObjectsAndArraysNested101Levels", nested(50, R"({"a":[)", "{}", "]}"), kTooDeep},
        ParseCase{"BracketsInsideAStringDoNotNest",
                  nested(100, R"({"a":)", '"' + std::string(200, '{') + std::string(200, '[') + '"', "}"), ""},
        ParseCase{"AnEscapedQuoteKeepsTheStringOpen",
                  R"({"a":"\")" + std::string(200, '[') + R"("})", ""},
        ParseCase{"AnEscapedBackslashEndsTheString", R"(["\\",)" + arrays(100) + "]", kTooDeep},
        // Each object left gives back only the level it took.
        ParseCase{"SiblingObjectsThenArraysNested100Levels", "[" + repeated(1000, "{},") + arrays(99) + "]", ""},
        ParseCase{"SiblingObjectsThenArraysNested101Levels", "[" + repeated(1000, "{},") + arrays(100) + "]",
                  kTooDeep},
        ParseCase{"ANumberBeyondADouble", R"({"n":1e999})", "a number beyond the range of a double"},
        ParseCase{"NotJson", "{", "*"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
