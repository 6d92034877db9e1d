#include "whiteboard/pages/AnnotationRevisionTable.h"
#include "whiteboard/wire/RevisionText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;

TEST(AnnotationRevisionTable, NextRevisionClimbsAboveBothCounters)
{
    AnnotationRevisionTable table;
    // An ID not seen before starts at 0, and every call uses up the number it returns.
    EXPECT_EQ(table.nextRevision("3_P"), 0u);
    EXPECT_EQ(table.nextRevision("3_P"), 1u);
    // Uses up 2, 3 and 4.
    for (int i = 0; i < 3; ++i) {
        table.nextRevision("3_P");
    }
    // Next counter 5; the server confirmed 7.
    table.confirmRevision("3_P", 7);
    // The confirmed 7 beats the counter's 5, so the result is 7 + 1 = 8. The counter goes on from
    // there, which the 9 below shows.
    EXPECT_EQ(table.nextRevision("3_P"), 8u);
    EXPECT_EQ(table.nextRevision("3_P"), 9u);

    table.confirmRevision("3_Q", 4);  // confirmed, never sent
    EXPECT_EQ(table.nextRevision("3_Q"), 5u);
}

TEST(AnnotationRevisionTable, WhatFollowsAnAddGoesAboveItsRevisionZero)
{
    AnnotationRevisionTable table;
    table.markAdded("0_A");
    EXPECT_EQ(table.nextRevision("0_A"), 1u);  // no echo confirmed 0 yet
    // The counter already stands at 2 here. Setting it back to 1 would hand out the same revision
    // twice.
    table.markAdded("0_A");                    // never lowers the counter
    EXPECT_EQ(table.nextRevision("0_A"), 2u);
}

// A page's annotations came with revision 0 whether the table saw their ADD
// or not: their removal goes above it either way.
TEST(AnnotationRevisionTable, ARemovalOfAnAddedAnnotationGoesAboveItsAdd)
{
    AnnotationRevisionTable table;
    EXPECT_EQ(table.nextRevisionAfterAdd("0_FROM_THE_PAGE"), 1u);
    EXPECT_EQ(table.nextRevisionAfterAdd("0_FROM_THE_PAGE"), 2u);
    table.markAdded("1_DRAWN_HERE");
    EXPECT_EQ(table.nextRevisionAfterAdd("1_DRAWN_HERE"), 1u);
    table.confirmRevision("2_FROM_BOB", 0);  // his ADD's echo
    EXPECT_EQ(table.nextRevisionAfterAdd("2_FROM_BOB"), 1u);
    table.confirmRevision("2_MOVED", 6);
    EXPECT_EQ(table.nextRevisionAfterAdd("2_MOVED"), 7u);
    EXPECT_EQ(table.nextRevision("3_NEW_POINTER"), 0u);  // no ADD before it
}

TEST(AnnotationRevisionTable, ConfirmationsOnlyRise)
{
    AnnotationRevisionTable table;
    // With nothing confirmed yet even revision 0 is new.
    EXPECT_TRUE(table.checkConfirmRevision("0_A", 0));
    table.confirmRevision("0_A", 5);
    // A late, lower confirmation is ignored. Had it replaced the 5, the check for 4 below would
    // pass.
    table.confirmRevision("0_A", 3);
    EXPECT_FALSE(table.checkConfirmRevision("0_A", 5));
    EXPECT_FALSE(table.checkConfirmRevision("0_A", 4));
    EXPECT_TRUE(table.checkConfirmRevision("0_A", 6));
}

// A removal answered before its echo: what the server relayed before it is
// old; the echo itself, or anything newer, is not.
TEST(AnnotationRevisionTable, AnAnsweredRemovalKeepsOnlyItsRevisionUntilItComes)
{
    AnnotationRevisionTable table;
    table.markAdded("3_P");
    EXPECT_EQ(table.nextRevision("3_P"), 1u);
    table.confirmRevision("3_P", 1);
    EXPECT_EQ(table.nextRevision("3_P"), 2u);  // the REMOVE
    table.keepRemoval("3_P", 2);
    EXPECT_EQ(table.size(), 1u);
    EXPECT_FALSE(table.checkConfirmRevision("3_P", 0));  // an ADD's late echo
    EXPECT_FALSE(table.checkConfirmRevision("3_P", 1));
    EXPECT_TRUE(table.checkConfirmRevision("3_P", 2));  // the removal's echo
    table.forget("3_P");
    EXPECT_EQ(table.size(), 0u);

    // A confirmed revision above the removal's is what stays.
    table.confirmRevision("0_A", 9);
    table.keepRemoval("0_A", 4);
    EXPECT_FALSE(table.checkConfirmRevision("0_A", 8));
    EXPECT_TRUE(table.checkConfirmRevision("0_A", 9));
    table.keepRemoval("1_B", 3);
    table.forgetRemovals();  // a new connection
    EXPECT_EQ(table.size(), 0u);
    EXPECT_TRUE(table.checkConfirmRevision("1_B", 0));
}

// Made IDs are kept packed, others as they are: no two IDs share a key.
TEST(AnnotationIdKey, EqualExactlyWhenTheIdsAre)
{
    // One kind digit, an underscore and 32 upper-case hex digits. Most of the IDs below differ
    // from this form in a single respect.
    const std::string made = "2_0123456789ABCDEF0123456789ABCDEF";
    const std::vector<std::string> ids = {
        made,
        "3_0123456789ABCDEF0123456789ABCDEF",   // another kind
        "2_0123456789abcdef0123456789ABCDEF",   // lower case: kept as text
        "2_0123456789ABCDEF0123456789ABCDE",    // one digit short
        "2_0123456789ABCDEF0123456789ABCDEF0",  // one digit more
        "2-0123456789ABCDEF0123456789ABCDEF",
        "3_P",
        "",
    };
    // Runs over all ordered pairs, so equality is checked in both directions and of each ID with
    // itself.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (std::size_t j = 0; j < ids.size(); ++j) {
            EXPECT_EQ(AnnotationIdKey(ids[i]) == AnnotationIdKey(ids[j]), i == j) << ids[i] << " / " << ids[j];
        }
        // Equal keys must have equal hashes. The second key comes from a copy of the string, so
        // the hash cannot depend on where the text lies.
        EXPECT_EQ(AnnotationIdKey(ids[i]).hash(), AnnotationIdKey(std::string(ids[i])).hash());
    }
    AnnotationRevisionTable table;
    table.confirmRevision(made, 7);
    EXPECT_EQ(table.nextRevision(made), 8u);
    // The lower-case ID differs from the made one only in letter case and must not see its
    // confirmed 7.
    EXPECT_EQ(table.nextRevision(ids[2]), 0u);
    EXPECT_TRUE(table.checkConfirmRevision(ids[1], 0));
}

TEST(RevisionText, OnlyWholeDecimalNumbersWithin32Bits)
{
    EXPECT_EQ(readRevisionText("12"), 12u);
    EXPECT_EQ(readRevisionText("0"), 0u);
    EXPECT_EQ(readRevisionText("4294967295"), 4294967295u);
    // 4294967296 is 2^32, one more than fits, and must be refused instead of wrapping round to 0.
    for (const char* bad : {"", "abc", "12abc", "-1", "+3", " 7", "4294967296", "1e3", "0x10"}) {
        EXPECT_FALSE(readRevisionText(bad).has_value()) << bad;
    }
}

}  // namespace
