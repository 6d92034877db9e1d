// The wrapper calls the document editor by virtual slot, so the order is part
// of the library boundary. Checked through the Itanium C++ ABI's member
// pointers, whose value for a virtual function is 1 + its byte offset in the table.
#include "whiteboard/documents/IDocumentEditor.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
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

TEST(DocumentEditorSlotOrder, ThirtyFourOperationsFollowTheDestructor)
{
    using D = IDocumentEditor;
    void (D::*subscribeText)(const std::string&) = &D::subscribe;
    void (D::*subscribeKey)(const ostra::core::utils::key_string&) = &D::subscribe;
    const std::vector<std::ptrdiff_t> slots = {
        slotOf(&D::setDestroyToolCallback),
        slotOf(&D::scrollWheel),
        slotOf(&D::mouseDown),
        slotOf(&D::mouseDraggedDelta),
        slotOf(&D::mouseUp),
        slotOf(&D::mouseEnter),
        slotOf(&D::mouseExit),
        slotOf(&D::mouseMove),
        slotOf(&D::changeScale),
        slotOf(&D::changePage),
        slotOf(&D::getPageScale),
        slotOf(&D::initialize),
        slotOf(&D::setReservedHandler),
        slotOf(&D::setCompletedInitializationProcessHandler),
        slotOf(&D::setTool),
        slotOf(&D::setShapeTool),
        slotOf(&D::setColor),
        slotOf(&D::setWeight),
        slotOf(&D::setFontSize),
        slotOf(subscribeText),
        slotOf(subscribeKey),
        slotOf(&D::addPage),
        slotOf(&D::removePages),
        slotOf(&D::nextPage),
        slotOf(&D::prevPage),
        slotOf(&D::getCurrentPageNumber),
        slotOf(&D::getMaxPageNumber),
        slotOf(&D::onChangePage),
        slotOf(&D::onSubscribeDocument),
        slotOf(&D::onPageAdded),
        slotOf(&D::onPageRemoved),
        slotOf(&D::getSession),
        slotOf(&D::getPageEditors),
        slotOf(&D::getPageViewers),
    };
    // The destructor takes the first two entries (complete and deleting).
    EXPECT_EQ(slots.front(), 2);
    for (std::size_t i = 1; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i], slots[i - 1] + 1) << "operation " << i + 1;
    }
}

}  // namespace
