/*
 * Follows a freehand stroke from drawing to its stored form. Each push announces a point and
 * widens a bounding box, but the points stay pending until commit, which moves the annotation to
 * the box's top left corner and appends them relative to it. Points set as a whole skip that path
 * and are stored as given.
 */
#include "whiteboard/annotations/FreehandAnnotation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ostra::core::whiteboard;

// Pairs of floats can be compared and printed by EXPECT_EQ as they are.
std::vector<std::pair<float, float>> pairs(const std::vector<WBFloatPoint>& points)
{
    std::vector<std::pair<float, float>> out;
    for (const WBFloatPoint& p : points) {
        out.emplace_back(p.x, p.y);
    }
    return out;
}

// The smallest x is 4 and the smallest y is 5, so 10,20 is stored as 6,15, and 7,5 as 3,0. The
// first relative point becomes the initial point. Width and height stay 0 although the box spans 6
// by 25.
TEST(FreehandAnnotation, CommitMakesPointsRelativeToTheBoundingBox)
{
    FreehandAnnotation stroke("0_A");
    std::vector<std::pair<float, float>> shown;
    stroke.onAddPoint().connect([&](WBFloatPoint p) { shown.emplace_back(p.x, p.y); });
    for (WBFloatPoint p : {WBFloatPoint{10, 20}, WBFloatPoint{4, 30}, WBFloatPoint{7, 5}}) {
        stroke.push(p);
    }
    EXPECT_TRUE(stroke.getPoints().empty()) << "nothing is committed while drawing";
    EXPECT_EQ(shown, (std::vector<std::pair<float, float>>{{10, 20}, {4, 30}, {7, 5}}));

    stroke.commit();
    EXPECT_EQ(stroke.getX(), 4);
    EXPECT_EQ(stroke.getY(), 5);
    EXPECT_EQ(pairs(stroke.getPoints()), (std::vector<std::pair<float, float>>{{6, 15}, {0, 25}, {3, 0}}));
    EXPECT_EQ(stroke.getInitialPoint().x, 6);
    EXPECT_EQ(stroke.getInitialPoint().y, 15);
    EXPECT_EQ(stroke.getWidth(), 0);
    EXPECT_EQ(stroke.getHeight(), 0);

    // The box outlives the commit until the next push, so committing again overwrites an x set in
    // between.
    stroke.setX(100);
    stroke.commit();
    EXPECT_EQ(stroke.getPoints().size(), 3u) << "a second commit appends nothing";
    EXPECT_EQ(stroke.getX(), 4) << "and moves to the same corner again";
}

// Each stroke is relative to its own corner: 1,1 and 3,2 are both stored as 0,0. The earlier point
// is not recalculated when x moves from 1 to 3.
TEST(FreehandAnnotation, LaterStrokesAppendBehindEarlierOnes)
{
    FreehandAnnotation stroke("0_A");
    stroke.push({1, 1});
    stroke.commit();
    stroke.push({3, 2});
    stroke.commit();
    // The box starts again with the first push after a commit.
    EXPECT_EQ(pairs(stroke.getPoints()), (std::vector<std::pair<float, float>>{{0, 0}, {0, 0}}));
    EXPECT_EQ(stroke.getX(), 3);
    EXPECT_EQ(stroke.getInitialPoint().x, 0);
}

TEST(FreehandAnnotation, KeepsAtMost1001Points)
{
    FreehandAnnotation stroke("0_A");
    int fired = 0;
    stroke.onAddPoint().connect([&](WBFloatPoint) { ++fired; });
    for (int i = 0; i < 1001; ++i) {
        stroke.push({static_cast<float>(i), 1});
    }
    EXPECT_EQ(fired, 1001);
    // A point over the limit is dropped before it reaches the listeners or the box; otherwise x
    // would be -50 after the commit.
    stroke.push({-50, -50});
    EXPECT_EQ(fired, 1001) << "the 1002nd push fires nothing";
    stroke.commit();
    ASSERT_EQ(stroke.getPoints().size(), 1001u);
    EXPECT_EQ(stroke.getX(), 0) << "and does not widen the box";
}

// With no box there is no corner to move to, so a position set by hand must survive.
TEST(FreehandAnnotation, CommitWithoutAnyPointChangesNothing)
{
    FreehandAnnotation stroke("0_A");
    stroke.setX(7);
    stroke.setY(8);
    stroke.commit();
    EXPECT_EQ(stroke.getX(), 7);
    EXPECT_EQ(stroke.getY(), 8);
    EXPECT_TRUE(stroke.getPoints().empty());
}

// Listeners see the point, but it is never pending, so the commit has nothing to store.
TEST(FreehandAnnotation, NotifyAddPointOnlyFires)
{
    FreehandAnnotation stroke("0_A");
    int fired = 0;
    stroke.onAddPoint().connect([&](WBFloatPoint) { ++fired; });
    stroke.notifyAddPoint({1, 2});
    stroke.commit();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(stroke.getPoints().empty());
}

TEST(FreehandAnnotation, ServerPointsAreSetAsAWhole)
{
    FreehandAnnotation stroke("0_A");
    // No commit is needed, and the points are not shifted: the first stays 1,2 instead of becoming
    // 0,0.
    stroke.setPoints({{1, 2}, {3, 4}});
    EXPECT_EQ(pairs(stroke.getPoints()), (std::vector<std::pair<float, float>>{{1, 2}, {3, 4}}));
}

}  // namespace
