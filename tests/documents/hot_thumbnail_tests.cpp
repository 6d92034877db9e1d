// Thumbnails of conference documents fetched through the conference peer.
#include "tests/documents/ThumbnailWatch.h"

#include "testing/ConferenceMode.h"
#include "testing/LivePeer.h"
#include "testing/LogCapture.h"
#include "testing/PageParticipant.h"
#include "whiteboard/documents/HotDocumentDataStorage.h"
#include "whiteboard/documents/HotThumbnail.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace document_tests {
namespace {

using namespace ostra::core::whiteboard;
using ostra::testing::ConferenceMode;
using ostra::testing::LivePeer;
using ostra::testing::PageParticipant;

// The cases the tests need: doc1 has two pages, so taking the first one can be told from taking
// another, and only page1 has a background to download. The document "empty" exists but has no
// page to show.
constexpr const char* kDocuments =
    R"([{"id":"doc1","title":"Deck","pages":[
        {"id":"page1","background":"https://portal/bg1.png","contentType":"image/png","size":{"w":640,"h":480},
         "annotations":[{"id":"2_T","type":2,"position":{"x":1,"y":2},"size":{"w":0,"h":0},
                         "color":255,"weight":12,"zOrder":1,"data":{"text":"hi"}}]},
        {"id":"page2"}]},
       {"id":"empty","title":"Nothing","pages":[]}])";

class HotThumbnailTest : public ::testing::Test {
protected:
    HotThumbnailTest() : conference(peer, kDocuments), alice(peer, "alice", "doc1", "page1") {}

    // Fetches the thumbnail of the document on the user-interface thread and waits for its answer.
    Fired fetch(const std::string& documentID)
    {
        // Shared, because the answer arrives after the lambda that connects the slot has ended.
        auto fired = std::make_shared<Fired>();
        alice.onUi([&] {
            // The storage lives only inside this lambda, so the list and its items are gone as
            // well before the answer comes.
            HotDocumentDataStorage storage(alice.session);
            storage.setConferenceId("conf-folder");
            storage.setDownloader(downloader);
            storage.updateDocumentList({{documentID, "T"}});
            const auto thumbnail = storage.getDocumentList()->front()->getThumbnail();
            ASSERT_TRUE(thumbnail);
            watch(thumbnail->onGetThumbnail(), fired);
            // Nobody else holds it: the request in flight keeps it.
            thumbnail->getThumbnail();
        });
        // Waiting stops at the first answer. The sync after it gives a second one the chance to
        // arrive before the result is copied, which the tests rely on when they expect a count of
        // exactly 1.
        alice.waitUntil([&] { return fired->count > 0; });
        alice.sync();
        return *fired;
    }

    // Declared first, so it is built before the peer and the participants and destroyed after
    // them.
    ostra::testing::LogCapture log;
    LivePeer peer;
    ConferenceMode conference;
    PageParticipant alice;
    boost::shared_ptr<RecordingDownloader> downloader = boost::make_shared<RecordingDownloader>();
};

// Two requests lie behind one firing: the page index names the pages, then the data of its first
// page is fetched. The slot fires only once, at the end.
TEST_F(HotThumbnailTest, FirstPageOfTheIndexBecomesAnEditor)
{
    const Fired fired = fetch("doc1");
    EXPECT_EQ(fired.count, 1);
    EXPECT_TRUE(fired.success);
    EXPECT_EQ(fired.pageID, "page1");
    // The background downloads into the conference's folder.
    EXPECT_EQ(downloader->taken(),
              (std::vector<std::pair<std::string, std::string>>{{"https://portal/bg1.png", "conf-folder"}}));
}

TEST_F(HotThumbnailTest, FailedPageIndexFiresFailureAndAsksNoPage)
{
    // The rule answers a single index request with code 404. Its empty pageSummary alone would
    // also end in failure, so the log line checked below tells the rejected answer from a document
    // without pages.
    peer.addRule(R"({"match":{"event":"getPageIndexData"},"times":1,
        "reply":[{"event":"RESPONSE","sequence":"$sequence","code":404,"description":"gone",
                  "data":{"id":"doc1","title":"Deck","pageSummary":[]}}]})");
    const Fired fired = fetch("doc1");
    EXPECT_EQ(fired.count, 1);
    EXPECT_FALSE(fired.success);
    EXPECT_TRUE(log.has("getPageIndexData Response Failed in HotThumbnail"));
    // This goes through all the frames of the peer, not just those after the failure, so joining
    // on page1 must not request page data either.
    for (const auto& frame : peer.frames()) {
        EXPECT_EQ(frame.payload.find("\"getPageData\""), std::string::npos);
    }
}

// The index is answered normally and only the second request fails. The reply still carries a
// complete page, so the failure has to come from code 500 and not from absent fields.
TEST_F(HotThumbnailTest, FailedPageFiresFailure)
{
    peer.addRule(R"({"match":{"event":"getPageData"},"times":1,
        "reply":[{"event":"RESPONSE","sequence":"$sequence","code":500,"description":"no",
                  "data":{"id":"page1","background":"","contentType":"","memo":"","size":{"w":1,"h":1},
                          "scale":1,"position":{"x":0,"y":0},"annotations":[]}}]})");
    const Fired fired = fetch("doc1");
    EXPECT_EQ(fired.count, 1);
    EXPECT_FALSE(fired.success);
    EXPECT_TRUE(log.has("GetPageData Response Failed in HotThumbnail"));
}

// A successful index with no pages leaves nothing to request. The thumbnail must report failure at
// this point, or its listener would wait without end.
TEST_F(HotThumbnailTest, DocumentWithoutPagesFiresFailure)
{
    const Fired fired = fetch("empty");
    EXPECT_EQ(fired.count, 1);
    EXPECT_FALSE(fired.success);
}

TEST_F(HotThumbnailTest, ConnectionEndingWhileWaitingFiresFailure)
{
    // Holding the answer keeps the request pending, so the connection ends while the thumbnail
    // still waits for it.
    conference.hold("getPageIndexData");
    auto fired = std::make_shared<Fired>();
    alice.onUi([&] {
        const auto thumbnail = boost::make_shared<HotThumbnail>(ostra::core::utils::key_string("doc1"), "Deck",
                                                                "conf-folder", alice.session, downloader);
        watch(thumbnail->onGetThumbnail(), fired);
        thumbnail->getThumbnail();
    });
    peer.dropConnection(true);
    EXPECT_TRUE(alice.waitUntil([&] { return fired->count == 1; }));
    EXPECT_FALSE(fired->success);
}

TEST_F(HotThumbnailTest, RequestNotSentFiresFailure)
{
    auto fired = std::make_shared<Fired>();
    // This session is created but not connected to the peer, so the request can't go out.
    const auto idle = libqorvwb::LiveServerSession::create(alice.dispatcher);
    alice.onUi([&] {
        const auto thumbnail = boost::make_shared<HotThumbnail>(ostra::core::utils::key_string("doc1"), "Deck",
                                                                "conf-folder", idle, downloader);
        watch(thumbnail->onGetThumbnail(), fired);
        thumbnail->getThumbnail();
    });
    // There is no wait here: the failure has to fire during getThumbnail itself, before onUi
    // returns.
    EXPECT_EQ(fired->count, 1);
    EXPECT_FALSE(fired->success);
}

}  // namespace
}  // namespace document_tests
