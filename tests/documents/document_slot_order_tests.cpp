// The wrapper calls the document interfaces by virtual slot, so the order is
// part of the library boundary.
#include "testing/VirtualSlots.h"
#include "whiteboard/documents/ColdDocument.h"
#include "whiteboard/documents/IColdDocumentDataStorage.h"
#include "whiteboard/documents/IColdDocumentItem.h"
#include "whiteboard/documents/IColdThumbnail.h"
#include "whiteboard/documents/IHotDocument.h"
#include "whiteboard/documents/IHotDocumentDataStorage.h"
#include "whiteboard/documents/IHotDocumentItem.h"
#include "whiteboard/documents/IHotThumbnail.h"

#include <gtest/gtest.h>

namespace {

using namespace ostra::core::whiteboard;

using ostra::testing::expectAfterDestructor;
using ostra::testing::slotOf;

// Each braced list spells out the expected order of the interface's virtual methods. Adding,
// removing or moving a virtual method therefore means changing the list together with whatever
// calls by slot; swapping two methods of the same signature would still compile.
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
    // The last entry comes from ColdDocument, not from I. Its getSession is expected right after
    // the twelve methods of the item, as the thirteenth slot in this list, so a virtual method
    // appended to IColdDocumentItem would push getSession one slot further.
    expectAfterDestructor({slotOf(&I::visit), slotOf(&I::getItemType), slotOf(&I::getThumbnail),
                           slotOf(&I::setDownloader), slotOf(&I::setConferenceId), slotOf(&I::getDocumentID),
                           slotOf(&I::getTitle), slotOf(&I::getOwner), slotOf(&I::isOwner), slotOf(&I::isPublic),
                           slotOf(&I::getTimestamp), slotOf(&I::checkItem), slotOf(&ColdDocument::getSession)});
    expectAfterDestructor({slotOf(&IColdDocumentDataStorage::getDocumentList)});
    expectAfterDestructor({slotOf(&IColdThumbnail::getThumbnail), slotOf(&IColdThumbnail::onGetThumbnail)});
}

}  // namespace
