/*
 * Checks how holding shift constrains a shape's size, first through constrainShapeSize alone and
 * then through the selector. A press puts the shape on the temp canvas, drags resize it there, and
 * the release moves it to the page's canvas. Shift acts in two places: during a drag only the
 * resize event carries the constrained size, while at the release the shape itself takes it.
 */
#include "tests/tools/ToolsFixture.h"
#include "whiteboard/annotations/ShapeToolAnnotation.h"
#include "whiteboard/tools/ShapeTool.h"
#include "whiteboard/tools/WhiteboardMouseModifierFlag.h"

#include <boost/pointer_cast.hpp>
#include <gtest/gtest.h>

namespace tools_tests {
namespace {

// Widths and heights are signed: the sign tells which way the drag went from the press, and
// constraining keeps it.
struct ConstraintCase {
    WhiteboardShapeToolType_tag type;
    float w, h;
    std::uint32_t flags;
    float expectedW, expectedH;
};

class ShapeConstraint : public ::testing::TestWithParam<ConstraintCase> {};

TEST_P(ShapeConstraint, AnswersTheConstrainedSize)
{
    const ConstraintCase& c = GetParam();
    const WBFloatPoint size = constrainShapeSize(c.type, c.w, c.h, c.flags);
    EXPECT_NEAR(size.x, c.expectedW, 1e-4);
    EXPECT_NEAR(size.y, c.expectedH, 1e-4);
}

constexpr std::uint32_t kShift = WB_MOUSE_MODIFIER_FLAG_SHIFT;

// With shift a line turns to the nearest of the horizontal, vertical or diagonal: 100 by 30 lies
// at about 17 degrees and goes flat, 100 by 90 at about 42 and becomes 100 by 100. A rectangle or
// circle takes its longer side for both, with a zero width counted as positive. Triangles stay
// equilateral: 100 wide gives 100 * 0.866 = 86.6 high, and 50 high gives 50 / 0.866 = 57.7 wide.
// The last two rows lack the shift flag and come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeConstraint,
    ::testing::Values(ConstraintCase{WB_SHAPE_TOOL_TYPE_LINE, 100, 30, kShift, 100, 0},
                      ConstraintCase{WB_SHAPE_TOOL_TYPE_LINE, 100, 90, kShift, 100, 100},
                      ConstraintCase{WB_SHAPE_TOOL_TYPE_LINE, -3, -40, kShift, 0, -40},
                      ConstraintCase{WB_SHAPE_TOOL_TYPE_LINE, 0, 0, kShift, 0, 0},
                      ConstraintCase{WB_SHAPE_TOOL_TYPE_RECT, 30, -50, kShift, 50, -50},
                      ConstraintCase{WB_SHAPE_TOOL_TYPE_CIRCLE, 0, -5, kShift, 5, -5},
                      ConstraintCase{WB_SHAPE_TOOL_TYPE_TRIANGLE, 100, 20, kShift, 100, 86.60255F},
                      ConstraintCase{WB_SHAPE_TOOL_TYPE_TRIANGLE_LINE, -10, 50, kShift, -57.73502F, 50},
                      ConstraintCase{WB_SHAPE_TOOL_TYPE_RECT, 30, -50, 0, 30, -50},
                      ConstraintCase{WB_SHAPE_TOOL_TYPE_LINE, 100, 30, 2, 100, 30}));

TEST(ShapeConstraintRounding, AHorizontalLineKeepsTheFloatRoundingOfItsAngle)
{
    const WBFloatPoint size = constrainShapeSize(WB_SHAPE_TOOL_TYPE_LINE, 100, 30, kShift);
    EXPECT_EQ(size.x, 100);
    // The tolerance is far below the expected value, so an exact zero fails here too. The table
    // above, at 1e-4, lets both pass.
    EXPECT_NEAR(size.y, 0.0000175, 0.000001);
}

TEST_F(ToolsTest, AShapeKeepsItsRawSizeWhileDraggedAndIsSizedFromTheReleasePoint)
{
    selector.color = 7;
    selector.weight = 2;
    selector.setShapeTool(WB_SHAPE_TOOL_TYPE_RECT);
    selector.mouseDown({100, 100}, kShift);
    const auto shape = boost::dynamic_pointer_cast<ShapeToolAnnotation>(page->getTempCanvas()->getLastAnnotation());
    ASSERT_TRUE(shape);
    // The slot is connected after the press, so the counts below cover only the drag and the
    // release.
    std::vector<WBFloatPoint> resized;
    shape->onResized().connect([&resized](WBFloatPoint size) { resized.push_back(size); });

    selector.getTool()->mouseDraggedDelta({30, -50}, kShift);
    EXPECT_EQ(shape->getWidth(), 30);  // raw while dragging
    EXPECT_EQ(shape->getHeight(), -50);
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].x, 50);  // the event carries the constrained size
    EXPECT_EQ(resized[0].y, -50);

    selector.mouseUp({110, 140}, kShift);  // (10, 40) from the press, not the sum of the drags
    // The longer side of (10, 40) is 40, so the stored size is now 40 by 40, unlike during the
    // drag, when the shape kept the raw one.
    EXPECT_EQ(shape->getWidth(), 40);
    EXPECT_EQ(shape->getHeight(), 40);
    ASSERT_EQ(resized.size(), 2u);
    EXPECT_TRUE(page->getTempCanvas()->isEmpty());
    // Compares pointers: the page's canvas holds the very object that was dragged, not a copy.
    ASSERT_EQ(page->getCanvas()->getLastAnnotation(), shape);
    EXPECT_EQ(shape->getID().substr(0, 2), "1_");
    EXPECT_EQ(shape->getShapeType(), WB_SHAPE_TOOL_TYPE_RECT);
    EXPECT_EQ(shape->getInitialPoint().x, 100);
    EXPECT_EQ(shape->getX(), 100);
    EXPECT_EQ(shape->getColor(), 7u);
    EXPECT_EQ(shape->getWeight(), 2);
}

TEST_F(ToolsTest, WithoutShiftAShapeTakesTheSizeOfTheReleasePoint)
{
    drag(WB_TOOL_TYPE_SHAPE, {10, 10}, {{5, 5}}, {40, 20});
    const auto shape = page->getCanvas()->getLastAnnotation();
    ASSERT_TRUE(shape);
    // The size is (40, 20) minus (10, 10); the step in between leaves no trace in it.
    EXPECT_EQ(shape->getWidth(), 30);
    EXPECT_EQ(shape->getHeight(), 10);
}

}  // namespace
}  // namespace tools_tests
