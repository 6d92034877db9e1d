// The wrapper calls annotations by virtual slot, so the order is part of the
// library boundary.
#include "testing/VirtualSlots.h"
#include "whiteboard/annotations/IBackgroundAnnotation.h"
#include "whiteboard/annotations/IEditAnnotation.h"
#include "whiteboard/annotations/IEditableTextAnnotation.h"
#include "whiteboard/annotations/IFreehandAnnotation.h"
#include "whiteboard/annotations/IPointerAnnotation.h"
#include "whiteboard/annotations/IShapeToolAnnotation.h"
#include "whiteboard/annotations/ITextAnnotation.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;

using ostra::testing::expectConsecutive;
using ostra::testing::slotOf;

TEST(AnnotationSlotOrder, EditAnnotationFollowsItsDestructor)
{
    using A = IEditAnnotation;
    // The list spells out the expected order by hand, so an operation added to or moved within
    // IEditAnnotation has to be changed here in the same place. With 22 entries starting at slot
    // 2, a gapless run puts getType, the last one, at slot 23.
    const std::vector<std::ptrdiff_t> slots = {
        slotOf(&A::getID),     slotOf(&A::setID),          slotOf(&A::getColor),   slotOf(&A::setColor),
        slotOf(&A::getWeight), slotOf(&A::setWeight),      slotOf(&A::getInitialPoint),
        slotOf(&A::setInitialPoint),                       slotOf(&A::getX),       slotOf(&A::setX),
        slotOf(&A::getY),      slotOf(&A::setY),           slotOf(&A::getWidth),   slotOf(&A::setWidth),
        slotOf(&A::getHeight), slotOf(&A::setHeight),      slotOf(&A::onMove),     slotOf(&A::notifyMove),
        slotOf(&A::push),      slotOf(&A::commit),         slotOf(&A::visit),      slotOf(&A::getType),
    };
    // The destructor takes the first two entries (complete and deleting).
    EXPECT_EQ(slots.front(), 2);
    // Pinning the first slot and then the steps between neighbours fixes the absolute slot of each
    // listed operation. The step check alone would still pass if the whole block slid down behind
    // a new virtual function.
    expectConsecutive(slots);
}

TEST(AnnotationSlotOrder, SubInterfacesKeepTheirOrder)
{
    // These lists fix only the order within each sub-interface, not the slot where its block
    // starts. An operation inserted ahead of a block shifts it as a whole and passes here, so the
    // comparisons at the end tie some blocks to what they inherit.
    expectConsecutive({slotOf(&IBackgroundAnnotation::getPath), slotOf(&IBackgroundAnnotation::setPath),
                       slotOf(&IBackgroundAnnotation::getBackgroundType),
                       slotOf(&IBackgroundAnnotation::setBackgroundType)});
    expectConsecutive({slotOf(&IFreehandAnnotation::onAddPoint), slotOf(&IFreehandAnnotation::notifyAddPoint),
                       slotOf(&IFreehandAnnotation::getPoints)});
    expectConsecutive({slotOf(&IPointerAnnotation::getCurrent), slotOf(&IPointerAnnotation::setCurrent)});
    expectConsecutive({slotOf(&IShapeToolAnnotation::getShapeType), slotOf(&IShapeToolAnnotation::setShapeType),
                       slotOf(&IShapeToolAnnotation::onResized), slotOf(&IShapeToolAnnotation::notifyResized)});
    expectConsecutive({slotOf(&IEditableTextAnnotation::getMaxTextLength),
                       slotOf(&IEditableTextAnnotation::moveDelta), slotOf(&IEditableTextAnnotation::setText),
                       slotOf(&IEditableTextAnnotation::cancel), slotOf(&IEditableTextAnnotation::resetPosition),
                       slotOf(&IEditableTextAnnotation::onChangeWeight),
                       slotOf(&IEditableTextAnnotation::onChangeColor)});
    // Each sub-interface's own operations come after everything it inherits.
    EXPECT_GT(slotOf(&IBackgroundAnnotation::getPath), slotOf(&IEditAnnotation::getType));
    // Slot numbers taken from two classes can be compared because a derived interface extends the
    // table of its primary base and keeps the inherited entries at their places.
    EXPECT_GT(slotOf(&ITextAnnotation::getText), slotOf(&IEditAnnotation::getType));
    // Together with the line above this gives a chain: getType before getText before
    // getMaxTextLength.
    EXPECT_GT(slotOf(&IEditableTextAnnotation::getMaxTextLength), slotOf(&ITextAnnotation::getText));
}

}  // namespace
