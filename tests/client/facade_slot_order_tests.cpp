// The wrapper calls the facade and the event sink by virtual slot, so their
// order is part of the library boundary.
#include "client/WhiteboardClient.h"
#include "testing/VirtualSlots.h"

#include <gtest/gtest.h>

namespace {

using ostra::core::whiteboard::WhiteboardClient;
using ostra::testing::expectAfterDestructor;
using ostra::testing::slotOf;

// The list is the order the wrapper was built against. Inserting, removing or moving an operation
// shifts the slots after it, so the wrapper would call the wrong function; the reserved entries
// are listed because they take up slots too.
TEST(FacadeSlotOrder, OperationsFollowTheDestructorInOrder)
{
    using C = WhiteboardClient;
    expectAfterDestructor({
        slotOf(&C::setEventSink), slotOf(&C::setDownloader), slotOf(&C::getHotDocumentDataStorage),
        slotOf(&C::getColdDocumentDataStorage), slotOf(&C::setProxySetting), slotOf(&C::connectToLiveServer),
        slotOf(&C::reconnectToLiveServer), slotOf(&C::connectToPotalServer), slotOf(&C::disconnectToPortalServer),
        slotOf(&C::documentUploadRequest), slotOf(&C::listenToDocumentCreate), slotOf(&C::openDocumentRequest),
        slotOf(&C::drawingToolSelector), slotOf(&C::handWritingRequest), slotOf(&C::startShareDocumentRequest),
        slotOf(&C::unshareDocumentRequest), slotOf(&C::startSketchBook), slotOf(&C::closeWhiteboardConnection),
        slotOf(&C::updateColdDocumentList), slotOf(&C::deleteDocumentRequest), slotOf(&C::getLiveServerSession),
        slotOf(&C::createDocumentEditor), slotOf(&C::reservedKeyEvent), slotOf(&C::reservedEvent),
        slotOf(&C::noticeDocumentListEvent), slotOf(&C::noticeDocumentCreatedEvent),
        slotOf(&C::noticeDocumentCreationFailedEvent), slotOf(&C::willOpenDocumentRecieveEvent),
        slotOf(&C::openDocumentEvent), slotOf(&C::deleteDocumentEvent), slotOf(&C::becomePublisherEvent),
        slotOf(&C::disconnectToLiveServerEvent), slotOf(&C::connectFailedToLiveServerEvent),
        slotOf(&C::hotDocumentListUpdateEvent),
    });
    // The destructor takes two slots, 0 and 1, as in the Itanium C++ ABI. The list has 34
    // operations, so the last is number 33 counted from zero and sits in slot 35.
    EXPECT_EQ(slotOf(&C::hotDocumentListUpdateEvent), 2 + 33);
}

// Here the calls go the other way, from the library into an object of the host, so the sink's
// three slots are fixed just as firmly.
TEST(FacadeSlotOrder, EventSinkFollowsItsDestructor)
{
    expectAfterDestructor({slotOf(&IWBEventSink::onStartShareDocument), slotOf(&IWBEventSink::onWillPublishRecieved),
                           slotOf(&IWBEventSink::onUnShareDocument)});
}

}  // namespace
