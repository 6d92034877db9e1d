#pragma once

#include "testing/ConferenceMode.h"
#include "testing/LivePeer.h"
#include "testing/PageParticipant.h"
#include "testing/PeerRequests.h"
#include "testing/SampleAnnotations.h"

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

    LivePeer peer;
    ConferenceMode conference;
};

}  // namespace page_tests
