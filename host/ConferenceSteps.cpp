/*
 * Lets two participants work on one shared page and checks each change on B's side before A makes
 * the next one. Every change goes through step, which waits for A's earlier requests, runs the
 * action on A's thread, waits for B's page and prints it. The changes form one chain: the undo and
 * the clear rely on what the earlier steps left on the page. At the end the peer's own copy of the
 * page is checked as well.
 */
#include "ConferenceSteps.h"

#include "Check.h"
#include "testing/ConferenceMode.h"
#include "testing/LivePeer.h"
#include "testing/PageParticipant.h"
#include "testing/SampleAnnotations.h"
#include "whiteboard/wire/AnnotationId.h"
#include "whiteboard/annotations/PointerAnnotation.h"

#include <boost/make_shared.hpp>
#include <picojson.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace host {
namespace {

using namespace ostra::core::whiteboard;
using ostra::testing::PageParticipant;

// doc1 and page1 are repeated where the participants are made and where the peer's page is read,
// so they have to change together.
constexpr const char* kDocuments =
    R"([{"id":"doc1","title":"Host document","pages":[{"id":"page1","size":{"w":1000,"h":800}}]}])";
// The limit for each single wait, not for the whole run.
constexpr auto kWait = std::chrono::seconds(5);

std::vector<std::string> canvasIds(PageParticipant& participant)
{
    return PageParticipant::ids(participant.editor->getCanvas());
}

// One line of what a participant's page shows (call on its user-interface thread).
std::string describePage(PageParticipant& participant)
{
    std::ostringstream out;
    const auto ids = canvasIds(participant);
    out << ids.size() << " annotation(s)";
    for (const auto& id : ids) {
        out << " " << id;
    }
    // The cast gives null both for a null annotation and for one of another kind, so either is
    // printed as "no pointer".
    const auto pointer = boost::dynamic_pointer_cast<IPointerAnnotation>(
        participant.editor->getOverlayCanvas()->getLastAnnotation());
    if (pointer) {
        out << "; pointer " << pointer->getID() << " at (" << pointer->getCurrent().x << ", "
            << pointer->getCurrent().y << ")";
    } else {
        out << "; no pointer";
    }
    const WBFloatPoint location = participant.editor->getLocation();
    out << "; scale " << participant.editor->getScale() << ", location (" << location.x << ", "
        << location.y << ")";
    return out.str();
}

void printPage(PageParticipant& participant, const std::string& after)
{
    std::string line;
    // The line is put together on the participant's own thread, where its page objects live; only
    // the finished text is used here.
    participant.onUi([&] { line = describePage(participant); });
    std::cout << "  " << after << "\n    " << participant.participantID << "'s page: " << line
              << "\n";
}

// A does one thing on its user-interface thread once its earlier requests are
// answered; then B's page has to show it within the wait.
bool step(PageParticipant& a, PageParticipant& b, const std::string& what,
          const std::function<void()>& action, const std::function<bool()>& shownOnB)
{
    if (!require(a.sync(), what + ": the peer never answered A's earlier requests")) {
        return false;
    }
    a.onUi(action);
    const bool shown = b.waitUntil(shownOnB, kWait);
    // Printed before the result is judged, so a failed step also leaves in the transcript what B's
    // page held when the wait ended.
    printPage(b, what);
    return require(shown, what + ": B's page never showed it");
}

bool drawTogether(PageParticipant& a, PageParticipant& b)
{
    const auto stroke = ostra::testing::sampleStroke();
    const auto text = ostra::testing::sampleText("hello from A");
    const auto pointer = boost::make_shared<PointerAnnotation>(makeAnnotationId(3));
    pointer->setInitialPoint({10, 10});
    // Moves the pointer from (10, 10) to (40, 50), the position named in the step's text.
    pointer->push({40, 50});
    const std::vector<std::string> strokeOnly{stroke->getID()};
    // Canvases are compared as whole ID lists, so an extra annotation or another order fails too.
    // B goes from one ID to two and, after the undo, back to the first list: undo has to take the
    // text, although the pointer was sent later.
    const std::vector<std::string> both{stroke->getID(), text->getID()};
    // Asks the editor for the canvas on each call and keeps none between the checks.
    const auto overlay = [&b] { return b.editor->getOverlayCanvas(); };

    printPage(b, "at the start");
    return step(
               a, b, "A draws a freehand stroke", [&] { a.pageSession->sendAnnotation(stroke); },
               [&] { return canvasIds(b) == strokeOnly; }) &&
           step(
               a, b, "A writes a text", [&] { a.pageSession->sendAnnotation(text); },
               [&] { return canvasIds(b) == both; }) &&
           step(
               a, b, "A moves its pointer onto the page at (40, 50)",
               [&] { a.pageSession->sendAnnotation(pointer); },
               [&] { return !overlay()->isEmpty(); }) &&
           step(
               a, b, "A's pointer leaves the page",
               [&] { a.pageSession->sendRemoveAnnotation(pointer); },
               [&] { return overlay()->isEmpty(); }) &&
           step(
               a, b, "A zooms to 2", [&] { a.editor->changeScale(2); },
               [&] { return b.editor->getScale() == 2; }) &&
           step(
               a, b, "A undoes its last annotation", [&] { a.editor->undo(); },
               [&] { return canvasIds(b) == strokeOnly; }) &&
           step(
               a, b, "A clears the page", [&] { a.editor->clearCanvas(); },
               [&] { return b.editor->getCanvas()->isEmpty(); }) &&
           require(a.waitUntil([&] { return a.editor->getCanvas()->isEmpty(); }, kWait),
                   "A's own page never emptied after the clear");
}

}  // namespace

bool runConference()
{
    ostra::testing::LivePeer peer;
    ostra::testing::ConferenceMode conference(peer, kDocuments);
    std::cout << "live peer in conference mode at " << peer.url("/")
              << " with doc1 of one page, page1\n";

    // Each participant connects, becomes ready and subscribes page1 on its own
    // user-interface thread; the constructor throws when any of that fails.
    auto a = std::make_unique<PageParticipant>(peer, "alice", "doc1", "page1");
    auto b = std::make_unique<PageParticipant>(peer, "bob", "doc1", "page1");
    std::cout << "participants A (alice) and B (bob) are ready with page1 subscribed\n";

    bool ok = drawTogether(*a, *b);
    if (ok) {
        // This is the peer's copy, not that of a participant. After the clear it must hold no
        // annotations, or the change would have reached the pages but not the stored state.
        const auto page = conference.page("doc1", "page1");
        const auto kept = page.at("annotations").get<picojson::array>().size();
        std::cout << "  the peer keeps page1 with " << kept << " annotation(s), scale "
                  << page.at("scale").get<double>() << "\n";
        ok = require(kept == 0, "the peer still keeps annotations of page1");
    }

    // Page objects and sessions go on their own user-interface threads.
    b.reset();
    // Both are released by hand so that they are gone before the message below, and before the
    // conference and the peer go out of scope.
    a.reset();
    std::cout << "participants released; live peer stopping\n";
    return ok;
}

}  // namespace host
