// The wrapper calls annotations by virtual slot, so the order is part of the
// library boundary. Checked through the Itanium C++ ABI's member pointers,
// whose value for a virtual function is 1 + its byte offset in the table.
#include "whiteboard/annotations/IBackgroundAnnotation.h"
#include "whiteboard/annotations/IEditAnnotation.h"
#include "whiteboard/annotations/IEditableTextAnnotation.h"
#include "whiteboard/annotations/IFreehandAnnotation.h"
#include "whiteboard/annotations/IPointerAnnotation.h"
#include "whiteboard/annotations/IShapeToolAnnotation.h"
#include "whiteboard/annotations/ITextAnnotation.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;

template <typename MemberPointer>
std::ptrdiff_t slotOf(MemberPointer member)
{
    static_assert(sizeof(member) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t word = 0;
    std::memcpy(&word, &member, sizeof(word));
    EXPECT_EQ(word & 1u, 1u) << "not a virtual function";
    return static_cast<std::ptrdiff_t>((word - 1) / sizeof(void*));
}

void expectConsecutive(const std::vector<std::ptrdiff_t>& slots)
{
    for (std::size_t i = 1; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i], slots[i - 1] + 1) << "operation " << i;
    }
}

TEST(AnnotationSlotOrder, EditAnnotationFollowsItsDestructor)
{
    using A = IEditAnnotation;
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
    expectConsecutive(slots);
}

TEST(AnnotationSlotOrder, SubInterfacesKeepTheirOrder)
{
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
    EXPECT_GT(slotOf(&ITextAnnotation::getText), slotOf(&IEditAnnotation::getType));
    EXPECT_GT(slotOf(&IEditableTextAnnotation::getMaxTextLength), slotOf(&ITextAnnotation::getText));
}

}  // namespace
