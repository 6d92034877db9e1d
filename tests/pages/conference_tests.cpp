// Two clients drawing on one page through the conference peer, over the
// real WebSocket transport.
#include "ConferenceFixture.h"
#include "whiteboard/wire/AnnotationId.h"
#include "whiteboard/annotations/PointerAnnotation.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace page_tests {
namespace {

using namespace ostra::core::whiteboard;
// The sender puts its stroke on its own canvas and later gets it back from the server, so it must
// know the echo by its ID. The other participant has to build an equal object from the wire.
TEST_F(ConferenceTest, AStrokeAppearsOnceOnTheOtherPageAndIsNotDoubledByItsEcho)
{
    PageParticipant a(peer, "alice", "doc1", "page1");
    PageParticipant b(peer, "bob", "doc1", "page1");
    const auto drawn = sampleStroke();
    a.onUi([&] { a.pageSession->sendAnnotation(drawn); });

    ASSERT_TRUE(b.waitUntil([&] { return b.editor->getCanvas()->getAnnotations().size() == 1; }));
    // A doubled stroke could show only after the echo has come in, so both sides sync before
    // anything is counted.
    ASSERT_TRUE(a.sync());
    ASSERT_TRUE(b.sync());
    a.onUi([&] {
        // Comparing the whole list catches a missing stroke as well as a second one with the same
        // ID.
        EXPECT_EQ(PageParticipant::ids(a.editor->getCanvas()), std::vector<std::string>{drawn->getID()});
        EXPECT_EQ(a.editor->getCanvas()->getLastAnnotation(), drawn);  // its own object stays
    });
    b.onUi([&] {
        const auto copy = boost::dynamic_pointer_cast<FreehandAnnotation>(
            b.editor->getCanvas()->getLastAnnotation());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getID(), drawn->getID());
        EXPECT_EQ(copy->getColor(), drawn->getColor());
        EXPECT_EQ(copy->getX(), drawn->getX());
        // An ASSERT in a lambda leaves only the lambda. That is enough here, as it keeps back()
        // from being called on an empty list.
        ASSERT_EQ(copy->getPoints().size(), drawn->getPoints().size());
        EXPECT_EQ(copy->getPoints().back().x, drawn->getPoints().back().x);
    });
    // The peer's own record of the page must hold the stroke once too.
    EXPECT_EQ(conference.page("doc1", "page1").at("annotations").get<picojson::array>().size(), 1u);
}

TEST_F(ConferenceTest, APointerMovesOnTheOtherOverlayAndLeavesIt)
{
    PageParticipant a(peer, "alice", "doc1", "page1");
    PageParticipant b(peer, "bob", "doc1", "page1");
    auto pointer = boost::make_shared<PointerAnnotation>(makeAnnotationId(ANNOTATION_KIND_POINTER));
    pointer->setInitialPoint({10, 10});
    pointer->push({20, 30});
    a.onUi([&] { a.pageSession->sendAnnotation(pointer); });
    ASSERT_TRUE(b.waitUntil([&] { return !b.editor->getOverlayCanvas()->isEmpty(); }));

    // The slot stays connected to B's annotation after the lambda has returned, and b is destroyed
    // after this local. The slot therefore shares ownership of the list instead of referring to
    // it.
    auto moves = std::make_shared<std::vector<WBFloatPoint>>();
    b.onUi([&] {
        // Connecting to the object that is already on the overlay also tests that a move updates
        // it in place. If B replaced the object, this slot would not be called.
        b.editor->getOverlayCanvas()->getLastAnnotation()->onMove().connect(
            [moves](WBFloatPoint p) { moves->push_back(p); });
    });
    ASSERT_TRUE(a.sync());  // the first move's answer has come: the next one goes at once
    a.onUi([&] {
        pointer->push({40, 50});
        a.pageSession->sendAnnotation(pointer);
        // A shows its own pointer on the temporary overlay, while B shows it on the ordinary one.
        // Sending the pointer a second time must not add a second entry.
        EXPECT_EQ(a.editor->getOverlayTempCanvas()->getAnnotations().size(), 1u);
    });
    ASSERT_TRUE(b.waitUntil([&] { return !moves->empty(); }));
    b.onUi([&] {
        EXPECT_EQ(moves->back().x, 40);
        EXPECT_EQ(moves->back().y, 50);
        EXPECT_EQ(b.editor->getOverlayCanvas()->getAnnotations().size(), 1u);
    });

    ASSERT_TRUE(a.sync());
    // The removal has to clear both layers: B's overlay and A's temporary overlay.
    a.onUi([&] { a.pageSession->sendRemoveAnnotation(pointer); });
    ASSERT_TRUE(b.waitUntil([&] { return b.editor->getOverlayCanvas()->isEmpty(); }));
    ASSERT_TRUE(a.waitUntil([&] { return a.editor->getOverlayTempCanvas()->isEmpty(); }));
}

TEST_F(ConferenceTest, UndoAndClearRemoveTheAnnotationsOnBothSides)
{
    PageParticipant a(peer, "alice", "doc1", "page1");
    PageParticipant b(peer, "bob", "doc1", "page1");
    const auto first = sampleText("one");
    const auto second = sampleText("two");
    const auto third = sampleStroke();
    a.onUi([&] {
        a.pageSession->sendAnnotation(first);
        a.pageSession->sendAnnotation(second);
        a.pageSession->sendAnnotation(third);
    });
    ASSERT_TRUE(b.waitUntil([&] { return b.editor->getCanvas()->getAnnotations().size() == 3; }));
    ASSERT_TRUE(a.sync());

    // Undo only asks: the stroke leaves when the server's removal comes back.
    a.onUi([&] {
        a.editor->undo();
        EXPECT_EQ(a.editor->getCanvas()->getAnnotations().size(), 3u);
    });
    // Undo takes the newest annotation, the stroke, so the two texts stay in the order they were
    // drawn.
    const std::vector<std::string> remaining{first->getID(), second->getID()};
    ASSERT_TRUE(b.waitUntil([&] { return PageParticipant::ids(b.editor->getCanvas()) == remaining; }));
    ASSERT_TRUE(a.waitUntil([&] { return PageParticipant::ids(a.editor->getCanvas()) == remaining; }));

    ASSERT_TRUE(a.sync());
    a.onUi([&] { a.editor->clearCanvas(); });
    ASSERT_TRUE(b.waitUntil([&] { return b.editor->getCanvas()->isEmpty(); }));
    ASSERT_TRUE(a.waitUntil([&] { return a.editor->getCanvas()->isEmpty(); }));
    EXPECT_TRUE(conference.page("doc1", "page1").at("annotations").get<picojson::array>().empty());
}

TEST_F(ConferenceTest, ZoomAndScrollReachTheOtherParticipant)
{
    PageParticipant a(peer, "alice", "doc1", "page1");
    PageParticipant b(peer, "bob", "doc1", "page1");
    a.onUi([&] { a.editor->changeScale(2); });
    ASSERT_TRUE(b.waitUntil([&] { return b.editor->getScale() == 2; }));
    b.onUi([&] {
        // A changed only the scale, yet the location has to reach B with it, or the two would look
        // at different parts of the page.
        EXPECT_EQ(b.editor->getLocation().x, -250);
        EXPECT_EQ(b.editor->getLocation().y, -200);
    });
    ASSERT_TRUE(a.sync());
    a.onUi([&] { a.editor->scrollWheel({50, 50}); });
    // The scroll is added to the location that the zoom left: -250 + 50 = -200 across and -200 +
    // 50 = -150 down. The scale stays at 2.
    ASSERT_TRUE(b.waitUntil([&] { return b.editor->getLocation().x == -200; }));
    b.onUi([&] { EXPECT_EQ(b.editor->getLocation().y, -150); });
    a.onUi([&] {
        EXPECT_EQ(a.editor->getScale(), 2);  // its own echo changes nothing
        EXPECT_EQ(a.editor->getLocation().x, -200);
    });
    const auto page = conference.page("doc1", "page1");
    EXPECT_EQ(page.at("scale").get<double>(), 2);
}

// At most one edit operation of the pointer is under way at a time. States sent meanwhile replace
// each other, so 20 sends end as two requests: the first state and the last.
TEST_F(ConferenceTest, ABurstWhileARequestIsInFlightSendsOnlyTheNewestStateAfterTheResponse)
{
    PageParticipant a(peer, "alice", "doc1", "page1");
    PageParticipant b(peer, "bob", "doc1", "page1");
    const int connectionOfA = connectionOf("alice");
    // The hold must come before the first send. If that were answered at once, later states could
    // go out one by one.
    conference.hold("editOperation");
    auto pointer = boost::make_shared<PointerAnnotation>(makeAnnotationId(ANNOTATION_KIND_POINTER));
    pointer->setInitialPoint({1, 1});
    a.onUi([&] {
        for (float x = 1; x <= 20; ++x) {
            pointer->push({x, x});
            a.pageSession->sendAnnotation(pointer);
        }
    });
    ASSERT_TRUE(a.sync());
    // The peer has seen one request although A has sent 20 states, since its answer is still held
    // back.
    EXPECT_EQ(editOperations(connectionOfA).size(), 1u);

    // One answer was held, which confirms from the peer's side that a single request was waiting.
    EXPECT_EQ(conference.release(), 1);
    ASSERT_TRUE(a.waitUntil([&] { return editOperations(connectionOfA).size() == 2; }));
    // The second sync gives a wrong third request time to arrive before the requests are counted
    // again.
    ASSERT_TRUE(a.sync());
    const auto operations = editOperations(connectionOfA);
    ASSERT_EQ(operations.size(), 2u);
    const auto& entries = operations[1].at("data").get("data").get<picojson::array>();
    ASSERT_EQ(entries.size(), 2u);
    // The x of 20 is from the last push. The states from 2 to 19 were overtaken while they waited
    // and are not sent.
    EXPECT_EQ(entries[1].get("position").get("x").get<double>(), 20);
    // Revisions go on from the first request: 0 and 1, then 2 and 3.
    EXPECT_EQ(entries[0].get("revision").get<double>(), 2);
    EXPECT_EQ(entries[1].get("revision").get<double>(), 3);
}

}  // namespace
}  // namespace page_tests
