#pragma once

#include "testing/ConferenceMode.h"
#include "testing/LivePeer.h"
#include "testing/PageParticipant.h"
#include "testing/PeerRequests.h"
#include "testing/SampleAnnotations.h"
#include "whiteboard/annotations/PointerAnnotation.h"
#include "whiteboard/wire/AnnotationId.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>
#include <picojson.h>

#include <string>
#include <vector>

namespace page_tests {

using namespace ostra::core::whiteboard;
using ostra::testing::ConferenceMode;
using ostra::testing::LivePeer;
using ostra::testing::PageParticipant;
using ostra::testing::sampleStroke;
using ostra::testing::sampleText;

inline constexpr const char* kDocuments =
    R"([{"id":"doc1","title":"Doc","pages":[{"id":"page1","size":{"w":1000,"h":800}}]}])";

inline boost::shared_ptr<PointerAnnotation> pointerAt(float x, float y)
{
    auto pointer = boost::make_shared<PointerAnnotation>(makeAnnotationId(ANNOTATION_KIND_POINTER));
    pointer->setInitialPoint({x, y});
    pointer->push({x, y});
    return pointer;
}

// Where a pointer's TRANSFORM edit operation puts it: its second entry's x.
inline double currentX(const picojson::object& operation)
{
    return operation.at("data").get("data").get<picojson::array>().at(1).get("position").get("x").get<double>();
}

// The conference peer with one document of one page 1000 by 800.
class ConferenceTest : public ::testing::Test {
protected:
    ConferenceTest() : conference(peer, kDocuments) {}

    // The edit operations that a participant sent, as parsed objects.
    std::vector<picojson::object> editOperations(int connection)
    {
        return ostra::testing::requestsOf(peer, connection, "editOperation");
    }

    int connectionOf(const std::string& participantID) { return ostra::testing::connectionOf(peer, participantID); }

    // A pointer at (1, 1) sent while the peer holds the answers to edit
    // operations, then moved to (2, 2): that state waits behind the first.
    boost::shared_ptr<PointerAnnotation> moveWithOnePending(PageParticipant& participant)
    {
        conference.hold("editOperation");
        const auto pointer = pointerAt(1, 1);
        participant.onUi([&] {
            participant.pageSession->sendAnnotation(pointer);
            pointer->push({2, 2});
            participant.pageSession->sendAnnotation(pointer);
        });
        const int connection = connectionOf(participant.participantID);
        EXPECT_TRUE(participant.waitUntil([&] { return editOperations(connection).size() == 1; }));
        return pointer;
    }

    // The participant's connection is lost (the peer resets it) and the
    // participant reconnects; answers when its session is ready again. What
    // the peer held back for the lost connection is dropped.
    void loseAndReconnect(PageParticipant& participant)
    {
        const int lost = connectionOf(participant.participantID);
        peer.dropConnection(true, lost);
        peer.waitFor("closed", 1, lost);
        ASSERT_TRUE(participant.waitUntil(
            [&] { return participant.session->state() != libqorvwb::LIVE_SESSION_STATE_READY; }));
        conference.release();
        participant.onUi([&] { ASSERT_EQ(participant.session->reconnectToLiveServer(), 0); });
        ASSERT_TRUE(participant.waitUntil(
            [&] { return participant.session->state() == libqorvwb::LIVE_SESSION_STATE_READY; }));
        ASSERT_NE(connectionOf(participant.participantID), lost);
    }

    LivePeer peer;
    ConferenceMode conference;
};

}  // namespace page_tests
