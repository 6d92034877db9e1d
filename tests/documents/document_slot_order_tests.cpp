// The wrapper calls the document interfaces by virtual slot, so the order is
// part of the library boundary. Checked through the Itanium C++ ABI's member
// pointers, whose value for a virtual function is 1 + its byte offset.
#include "whiteboard/documents/ColdDocument.h"
#include "whiteboard/documents/IColdDocumentDataStorage.h"
#include "whiteboard/documents/IColdDocumentItem.h"
#include "whiteboard/documents/IColdThumbnail.h"
#include "whiteboard/documents/IHotDocument.h"
#include "whiteboard/documents/IHotDocumentDataStorage.h"
#include "whiteboard/documents/IHotDocumentItem.h"
#include "whiteboard/documents/IHotThumbnail.h"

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

// The destructor takes the first two entries (complete and deleting).
void expectAfterDestructor(const std::vector<std::ptrdiff_t>& slots)
{
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(slots.front(), 2);
    for (std::size_t i = 1; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i], slots[i - 1] + 1) << "operation " << i;
    }
}

TEST(DocumentSlotOrder, HotInterfaces)
{
    using D = IHotDocument;
    expectAfterDestructor({slotOf(&D::setId), slotOf(&D::setTitle), slotOf(&D::setSession), slotOf(&D::getId),
                           slotOf(&D::getTitle), slotOf(&D::getSession), slotOf(&D::createThumbnail),
                           slotOf(&D::onStateChanged)});
    using I = IHotDocumentItem;
    expectAfterDestructor({slotOf(&I::setDownloader), slotOf(&I::setConferenceId), slotOf(&I::getDocumentID),
                           slotOf(&I::getTitle), slotOf(&I::setState), slotOf(&I::getState),
                           slotOf(&I::getDocument), slotOf(&I::getThumbnail), slotOf(&I::onDocumentStateChanged)});
    expectAfterDestructor({slotOf(&IHotDocumentDataStorage::getDocumentList),
                           slotOf(&IHotDocumentDataStorage::onDocumentListUpdate)});
    expectAfterDestructor({slotOf(&IHotThumbnail::getThumbnail), slotOf(&IHotThumbnail::onGetThumbnail)});
}

TEST(DocumentSlotOrder, ColdInterfaces)
{
    using I = IColdDocumentItem;
    expectAfterDestructor({slotOf(&I::visit), slotOf(&I::getItemType), slotOf(&I::getThumbnail),
                           slotOf(&I::setDownloader), slotOf(&I::setConferenceId), slotOf(&I::getDocumentID),
                           slotOf(&I::getTitle), slotOf(&I::getOwner), slotOf(&I::isOwner), slotOf(&I::isPublic),
                           slotOf(&I::getTimestamp), slotOf(&I::checkItem), slotOf(&ColdDocument::getSession)});
    expectAfterDestructor({slotOf(&IColdDocumentDataStorage::getDocumentList)});
    expectAfterDestructor({slotOf(&IColdThumbnail::getThumbnail), slotOf(&IColdThumbnail::onGetThumbnail)});
}

}  // namespace
