/*
 * Checks readMembers, which looks up several keys of a JSON object at once, against the single
 * lookup readMember. Each case parses a small text, asks for the same four keys and compares every
 * result with a table, with picojson's own contains and with the address readMember gives. Further
 * tests cover values that are no object, which must throw, and a null written in the text, which
 * still counts as present.
 */
#include "whiteboard/wire/JsonRead.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using namespace ostra::core::whiteboard;

// parse returns its error text, which is empty on success, so a mistyped case fails here and shows
// its text.
picojson::value json(const std::string& text)
{
    picojson::value value;
    EXPECT_EQ(picojson::parse(value, text), "") << text;
    return value;
}

// Keys that are prefixes of others and members that come between, before
// and after the keys asked for.
constexpr std::string_view kKeys[] = {"h", "height", "w", "width"};

// The numbers stand in the order of kKeys. -1 can mark a missing key because no case uses a
// negative number.
struct MembersCase {
    const char* text;
    // Per key: its number, or -1 when it is missing.
    double expected[4];
};

class ReadMembers : public ::testing::TestWithParam<MembersCase> {};

TEST_P(ReadMembers, FindsWhatReadMemberFinds)
{
    const picojson::value value = json(GetParam().text);
    const auto found = readMembers(value, kKeys);
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const double expected = GetParam().expected[i];
        const std::string key(kKeys[i]);
        EXPECT_EQ(isPresent(found[i]), expected >= 0) << key;
        EXPECT_EQ(isPresent(found[i]), value.contains(key)) << key;
        if (expected >= 0) {
            EXPECT_EQ(found[i]->get<double>(), expected) << key;
            // Compares addresses: both lookups must point at the same member inside value, not at
            // equal copies.
            EXPECT_EQ(found[i], &readMember(value, key.c_str())) << key;
        } else {
            // A missing key still gives a pointer that can be read, and it leads to a null value.
            EXPECT_TRUE(found[i]->is<picojson::null>()) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Objects, ReadMembers,
    ::testing::Values(MembersCase{R"({"h":1,"height":2,"w":3,"width":4})", {1, 2, 3, 4}},
                      MembersCase{R"({})", {-1, -1, -1, -1}},
                      MembersCase{R"({"a":0,"he":9,"heightx":9,"wi":9,"z":0})", {-1, -1, -1, -1}},
                      MembersCase{R"({"height":2,"width":4})", {-1, 2, -1, 4}},
                      MembersCase{R"({"h":1,"hh":9,"w":3,"x":9})", {1, -1, 3, -1}}));

TEST(ReadMembersFails, WhenTheValueIsNoObject)
{
    for (const char* text : {"[1]", "3", "null", R"("h")"}) {
        // Caught by hand because EXPECT_THROW would check the type but not the message.
        try {
            readMembers(json(text), kKeys);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "is<object>()") << text;
        }
    }
}

TEST(ReadMembers, APresentNullIsPresent)
{
    const auto found = readMembers(json(R"({"w":null})"), kKeys);
    // Index 2 is "w" and index 0 is "h". Both read as null, so only isPresent can tell them apart.
    EXPECT_TRUE(isPresent(found[2]));
    EXPECT_FALSE(isPresent(found[0]));
}

}  // namespace
