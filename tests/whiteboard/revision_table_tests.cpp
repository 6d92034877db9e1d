#include "whiteboard/pages/AnnotationRevisionTable.h"
#include "whiteboard/wire/RevisionText.h"

#include <gtest/gtest.h>

namespace {

using namespace ostra::core::whiteboard;

TEST(AnnotationRevisionTable, NextRevisionClimbsAboveBothCounters)
{
    AnnotationRevisionTable table;
    EXPECT_EQ(table.nextRevision("3_P"), 0u);
    EXPECT_EQ(table.nextRevision("3_P"), 1u);
    for (int i = 0; i < 3; ++i) {
        table.nextRevision("3_P");
    }
    // Next counter 5; the server confirmed 7.
    table.confirmRevision("3_P", 7);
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
    table.markAdded("0_A");                    // never lowers the counter
    EXPECT_EQ(table.nextRevision("0_A"), 2u);
}

TEST(AnnotationRevisionTable, ConfirmationsOnlyRise)
{
    AnnotationRevisionTable table;
    EXPECT_TRUE(table.checkConfirmRevision("0_A", 0));
    table.confirmRevision("0_A", 5);
    table.confirmRevision("0_A", 3);
    EXPECT_FALSE(table.checkConfirmRevision("0_A", 5));
    EXPECT_FALSE(table.checkConfirmRevision("0_A", 4));
    EXPECT_TRUE(table.checkConfirmRevision("0_A", 6));
}

TEST(RevisionText, OnlyWholeDecimalNumbersWithin32Bits)
{
    EXPECT_EQ(readRevisionText("12"), 12u);
    EXPECT_EQ(readRevisionText("0"), 0u);
    EXPECT_EQ(readRevisionText("4294967295"), 4294967295u);
    for (const char* bad : {"", "abc", "12abc", "-1", "+3", " 7", "4294967296", "1e3", "0x10"}) {
        EXPECT_FALSE(readRevisionText(bad).has_value()) << bad;
    }
}

}  // namespace
