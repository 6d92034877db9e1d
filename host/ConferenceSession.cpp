/*
 * Plays a scripted whiteboard meeting between two participants and checks after each action that
 * its effect shows at the other one. Actions go through onUi; results are awaited with heard,
 * which looks for a line said since a mark, or with waitUntil, which waits for a condition. A mark
 * is taken before the action it belongs to, so that a quick answer is not missed. The steps build
 * on one another, so the first failure skips the remaining ones, but both participants are still
 * disconnected.
 */
#include "ConferenceSession.h"

#include "Check.h"
#include "Describe.h"
#include "PageImage.h"
#include "Participant.h"
#include "PictureFiles.h"
#include "testing/ConferenceMode.h"
#include "testing/LivePeer.h"
#include "testing/PortalPeer.h"
#include "whiteboard/annotations/IEditableTextAnnotation.h"
#include "whiteboard/annotations/IPointerAnnotation.h"
#include "whiteboard/tools/WhiteboardMouseModifierFlag.h"

#include <boost/filesystem/path.hpp>
#include <boost/make_shared.hpp>

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace host {
namespace {

using namespace ostra::core::whiteboard;
namespace fs = std::filesystem;

constexpr const char* kConference = "host-conference";
// Sets the pages announced, the images served and the page editors expected. The text "with 3
// page(s)" awaited in openAndShare is written out and has to change with it.
constexpr int kPages = 3;
constexpr std::uint32_t kShift = WB_MOUSE_MODIFIER_FLAG_SHIFT;
constexpr std::uint32_t kNoKeys = WB_MOUSE_MODIFIER_FLAG_NONE;

// Used both to serve an image and to build its background address, so the two cannot drift apart:
// page 2 is /files/deck/page-2.png in both.
std::string imagePath(int n) { return "/files/deck/page-" + std::to_string(n) + ".png"; }

// Three documents; "deck" has a page image per page on the portal.
std::string documents(const ostra::testing::PortalPeer& portal)
{
    std::string pages;
    for (int n = 1; n <= kPages; ++n) {
        // The comma goes before every page but the first, which keeps the array valid JSON. The
        // IDs come out as page1, page2 and page3; turnPage waits for page2 by that name.
        pages += std::string(n > 1 ? "," : "") + R"({"id":"page)" + std::to_string(n) + R"(","background":")" +
                 portal.url(imagePath(n)) + R"(","contentType":"image/png","size":{"w":1000,"h":800}})";
    }
    return R"([{"id":"deck","title":"Quarterly deck","pages":[)" + pages + "]}," +
           R"({"id":"notes","title":"Notes","pages":[{"id":"n1"}]},)" +
           R"({"id":"old","title":"Old minutes","pages":[{"id":"o1"}]}])";
}

// The data is pasted in as it is, without quoting, so it has to be a complete JSON value.
std::string portalAnswer(const std::string& data)
{
    return R"({"result":"OK","detail":{"status":200,"description":"ok"},"data":)" + data + "}";
}

void preparePortal(ostra::testing::PortalPeer& portal)
{
    for (int n = 1; n <= kPages; ++n) {
        // 250 by 200 is a quarter of the 1000 by 800 page in both directions, so the image has the
        // page's proportions.
        portal.serveFile(imagePath(n), pageImagePng(n, 250, 200));
    }
    // Flags and timestamps are JSON strings here, not booleans or numbers. c1 has to stay first,
    // because portalSteps waits for a list that begins with it.
    portal.answerJson("action_get_personal_document_list",
                      portalAnswer(R"([{"title":"Budget 2027","id":"c1","owner":"alice","isOwner":"true",)"
                                   R"("isPublic":"false","timestamp":"1798761600"},)"
                                   R"({"title":"Team photo","id":"c2","owner":"carol","isOwner":"false",)"
                                   R"("isPublic":"true","timestamp":"1798848000"}])"));
    // up1 is the ID on the portal; in the conference the same document is awaited as conf-up1.
    portal.answerJson("action_add_document", portalAnswer(R"({"id":"up1","title":"Whiteboard notes"})"));
}

// The ID of the last annotation of A's current page, on A's loop.
std::string lastId(Participant& a)
{
    // Stays empty when A has no current page or no annotation on it, which arrives reports as a
    // failure of A and not of B.
    std::string id;
    a.onUi([&] {
        const auto page = a.currentPage();
        const auto last = page ? page->getCanvas()->getLastAnnotation() : nullptr;
        id = last ? last->getID() : "";
    });
    return id;
}

// Reads the canvas without an onUi of its own, so it belongs in a condition given to waitUntil, as
// in arrives. A page that is not there yet counts as not holding the annotation.
bool holds(Participant& p, const std::string& id)
{
    const auto page = p.currentPage();
    if (!page) {
        return false;
    }
    for (const auto& annotation : page->getCanvas()->getAnnotations()) {
        if (annotation->getID() == id) {
            return true;
        }
    }
    return false;
}

// A did something that leaves an annotation on its page: B has to hold it.
bool arrives(Participant& a, Participant& b, const std::string& what)
{
    // The ID is fetched once, before the wait, so B is asked for this one annotation however long
    // it takes.
    const std::string id = lastId(a);
    return require(!id.empty(), what + ": A's page holds no annotation") &&
           require(b.waitUntil([&] { return holds(b, id); }), what + ": B never received " + id);
}

void step(const std::string& title) { std::cout << "== " << title << "\n"; }

bool connect(Participant& p, ostra::testing::LivePeer& peer, ostra::testing::PortalPeer& portal)
{
    const std::size_t from = p.mark();
    bool accepted = false;
    // The tokens stay out of the transcript and the log.
    p.onUi([&] {
        accepted = p.client->connectToLiveServer(peer.url("/"), kConference, "live-token-" + p.name, p.name);
        p.client->connectToPotalServer(portal.url(), kConference, "portal-token-" + p.name);
    });
    // Acceptance only says that the address was taken. The document list shows that the server
    // answered, and the later steps need the documents in it.
    return require(accepted, p.name + ": the live-server URI was refused") &&
           require(p.heard("document list: ", from), p.name + ": no document list");
}

bool openAndShare(Participant& a, Participant& b)
{
    step("A opens and shares the three-page document \"deck\"");
    const std::size_t fromA = a.mark();
    // B is marked before A even opens the document, since B may react to the share before A's own
    // answer has been checked.
    const std::size_t fromB = b.mark();
    a.onUi([&] { a.client->openDocumentRequest(a.result("open deck"), "deck"); });
    if (!require(a.heard("open deck: true", fromA), "A could not open deck")) {
        return false;
    }
    a.onUi([&] { a.client->startShareDocumentRequest(a.result("share deck"), "deck"); });
    // Builds a condition for one participant: the editor exists, it has kPages pages and no
    // background is empty. It may be asked while images are still loading, so a missing editor
    // means "not yet" and not an error. The participant is captured by reference and has to
    // outlive the wait.
    const auto backgrounds = [](Participant& p) {
        return [&p] {
            if (!p.editor || p.editor->getPageEditors().size() != kPages) {
                return false;
            }
            for (const auto& page : p.editor->getPageEditors()) {
                if (page->getBackgroundCanvas()->isEmpty()) {
                    return false;
                }
            }
            return true;
        };
    };
    return require(a.heard("share deck: true", fromA), "A could not share deck") &&
           require(b.heard("document deck open with 3 page(s)", fromB), "B did not open the shared deck") &&
           require(a.waitUntil(backgrounds(a)), "A's pages never got their images") &&
           require(b.waitUntil(backgrounds(b)), "B's pages never got their images");
}

// The moves are steps from the previous point, while mouseDown and mouseUp take positions on the
// page, so the end is summed up along the way. The first stroke in draw starts at (120, 560), its
// six moves add up to (270, 10), and the button is released at (390, 570).
void freehandStroke(Participant& a, WBFloatPoint from, const std::vector<WBFloatPoint>& moves, AnnotationColor color)
{
    a.onUi([&] {
        auto& e = *a.editor;
        e.setTool(WB_TOOL_TYPE_FREE_HAND_DRAW);
        e.setColor(color);
        e.setWeight(6);
        e.mouseDown(from, kNoKeys);
        WBFloatPoint at = from;
        for (const auto& d : moves) {
            e.mouseDraggedDelta(d, kNoKeys);
            at = {at.x + d.x, at.y + d.y};
        }
        e.mouseUp(at, kNoKeys);
    });
}

bool draw(Participant& a, Participant& b)
{
    step("A draws a freehand stroke");
    freehandStroke(a, {120, 560}, {{30, -40}, {40, -30}, {50, -10}, {60, 20}, {50, 40}, {40, 30}}, 0x1f77b4ff);
    if (!arrives(a, b, "the stroke")) {
        return false;
    }

    step("A drags a rectangle 100 by 50 holding SHIFT: a square arrives");
    a.onUi([&] {
        auto& e = *a.editor;
        e.setShapeTool(WB_SHAPE_TOOL_TYPE_RECT_LINE);
        e.setColor(0xd62728ff);
        e.setWeight(4);
        e.mouseDown({600, 150}, kShift);
        // The two moves add up to 60 + 40 = 100 across and 30 + 20 = 50 down, which takes the
        // pointer from (600, 150) to the release at (700, 200). SHIFT is passed with each event,
        // from press to release.
        e.mouseDraggedDelta({60, 30}, kShift);
        e.mouseDraggedDelta({40, 20}, kShift);
        e.mouseUp({700, 200}, kShift);
    });
    if (!arrives(a, b, "the square")) {
        return false;
    }

    step("A writes a text");
    bool typed = false;
    a.onUi([&] {
        auto& e = *a.editor;
        e.setTool(WB_TOOL_TYPE_TEXT);
        e.setColor(0x202020ff);
        e.setFontSize(32);
        e.mouseDown({140, 640}, kNoKeys);
        e.mouseUp({140, 640}, kNoKeys);
        // The front end's text box: what the user types, then done.
        const auto page = a.currentPage();
        // A text still being typed is on the temporary canvas, so it is looked up there. After the
        // commit, arrives looks for it on the page's own canvas.
        const auto text = boost::dynamic_pointer_cast<IEditableTextAnnotation>(
            page ? page->getTempCanvas()->getLastAnnotation() : nullptr);
        if (text) {
            // Markup characters, quotes and letters beyond ASCII make the text depend on correct
            // escaping, both in the messages and in the SVG pictures.
            text->setText("Hello from A: <b>& \"quotes\" – äöü</b>");
            text->commit();
            typed = true;
        }
    });
    // Checking typed first tells a text that was never made from one that was made but did not
    // reach B.
    return require(typed, "the text tool made no text to type into") && arrives(a, b, "the text");
}

// Where B shows A's pointer; false when it shows none.
bool pointerOn(Participant& b, WBFloatPoint& at)
{
    const auto page = b.currentPage();
    const auto last = page ? page->getOverlayCanvas()->getLastAnnotation() : nullptr;
    // Two sources are joined: the overlay canvas tells which pointer is shown, and b.pointers
    // holds the position recorded under its ID. A missing page, an empty overlay and an ID without
    // a position all count as no pointer.
    const auto found = last ? b.pointers.find(last->getID()) : b.pointers.end();
    if (found == b.pointers.end()) {
        return false;
    }
    at = found->second;
    return true;
}

bool point(Participant& a, Participant& b)
{
    step("A's pointer enters the page, moves to (540, 380) and leaves");
    a.onUi([&] {
        auto& e = *a.editor;
        e.setTool(WB_TOOL_TYPE_POINTER);
        e.mouseEnter({500, 420});
        e.mouseMove({520, 400});
        e.mouseMove({540, 380});
    });
    // B may still show (500, 420) or (520, 400) when first asked, so the wait goes on until the
    // last position is there. Comparing with == works because whole numbers of this size are exact
    // in floating point.
    const bool shown = b.waitUntil([&] {
        WBFloatPoint at{};
        return pointerOn(b, at) && at.x == 540 && at.y == 380;
    });
    if (!require(shown, "B never saw A's pointer at (540, 380)")) {
        return false;
    }
    a.onUi([&] { a.editor->mouseExit({540, 380}); });
    const bool gone = b.waitUntil([&] {
        WBFloatPoint at{};
        return !pointerOn(b, at);
    });
    return require(gone, "A's pointer never left B's page");
}

bool turnPage(Participant& a, Participant& b)
{
    step("A turns to the next page and draws there");
    const std::size_t fromA = a.mark();
    const std::size_t fromB = b.mark();
    a.onUi([&] { a.editor->nextPage(); });
    // Both have to be on page2 before A draws, because lastId and holds look at each participant's
    // current page. Otherwise the stroke could be searched for on page1.
    if (!require(a.heard("now on page page2", fromA), "A never came to page2") ||
        !require(b.heard("now on page page2", fromB), "B never followed to page2")) {
        return false;
    }
    // The four moves add up to zero, so this stroke closes at its starting point, (200, 300).
    freehandStroke(a, {200, 300}, {{100, 0}, {0, 100}, {-100, 0}, {0, -100}}, 0x2ca02cff);
    return arrives(a, b, "the stroke on page2");
}

bool portalSteps(Participant& a, Participant& b)
{
    step("A lists its personal documents");
    std::size_t fromA = a.mark();
    a.onUi([&] {
        a.client->updateColdDocumentList(
            boost::make_shared<std::function<void(boost::shared_ptr<IColdDocumentDataStorage>, bool)>>(
                [&a](boost::shared_ptr<IColdDocumentDataStorage> storage, bool success) {
                    // On failure "(failed)" comes before the colon, so the line cannot match the
                    // awaited "personal documents: c1".
                    a.say(std::string("personal documents") + (success ? "" : " (failed)") + ": " +
                          describeList(storage));
                }));
    });
    if (!require(a.heard("personal documents: c1", fromA), "A's personal documents never came")) {
        return false;
    }

    step("A uploads a personal document; it becomes a conference document");
    const fs::path file = a.folder() / "whiteboard-notes.png";
    // The stream is a temporary and is destroyed at the end of this statement, which closes the
    // file before the upload reads it. With a named stream, part of the picture could still be in
    // its buffer.
    std::ofstream(file, std::ios::binary) << pageImagePng(1, 64, 48);
    fromA = a.mark();
    const std::size_t fromB = b.mark();
    bool sent = false;
    a.onUi([&] {
        // As the front end does: a stored upload is announced to the live server.
        auto uploaded = boost::make_shared<std::function<void(std::string, std::string, bool, std::string)>>(
            [&a](const std::string& id, const std::string& title, bool success, const std::string& reason) {
                a.say("upload of \"" + title + "\": " + (success ? "stored as " + id : "failed, " + reason));
                if (success) {
                    a.client->listenToDocumentCreate(id);
                }
            });
        sent = a.client->documentUploadRequest(uploaded, "whiteboard-notes.png", boost::filesystem::path(file.string()));
    });
    // The peers give the new document the ID conf-up1. Both participants have to open it, which
    // shows that the upload was announced to the conference and not just stored on the portal.
    if (!require(sent, "the upload was not sent") ||
        !require(a.heard("open conf-up1: true", fromA), "A's upload never became a conference document") ||
        !require(b.heard("open conf-up1: true", fromB), "B never opened the new document")) {
        return false;
    }

    step("A deletes the document \"old\"");
    fromA = a.mark();
    const std::size_t fromB2 = b.mark();
    a.onUi([&] { a.client->deleteDocumentRequest("old", a.result("delete old")); });
    return require(a.heard("delete old: true", fromA), "A could not delete old") &&
           require(b.heard("document deleted; list: ", fromB2), "B never heard of the deletion");
}

bool disconnect(Participant& p)
{
    const std::size_t from = p.mark();
    p.onUi([&] { p.client->closeWhiteboardConnection(p.result("close whiteboard connection")); });
    const bool closed = require(p.heard("close whiteboard connection: true", from), p.name + " could not close");
    // Released only after the answer to the close was heard or the wait for it gave up, and in
    // both cases, so a failed close does not keep the facade.
    p.release();
    p.say("released its facade");
    return closed;
}

}  // namespace

bool runConferenceSession(const fs::path& output)
{
    // The order of these locals matters. The portal comes first because documents() writes its
    // address into the page backgrounds. Locals are destroyed in reverse, so the participants go
    // before the transcript they write to and the peers they talk to.
    ostra::testing::PortalPeer portal;
    preparePortal(portal);
    ostra::testing::LivePeer peer;
    ostra::testing::ConferenceMode conference(peer, documents(portal));
    // Leaving the whiteboard is answered with a reason, as the live server does.
    peer.addRule(R"({"match":{"event":"removeFromServer"},"reply":[{"event":"RESPONSE","sequence":"$sequence",)"
                 R"("code":200,"description":"OK","data":{"reason":"left"}}]})");
    std::cout << "conference peer at " << peer.url("/") << ", portal peer at " << portal.url() << "\n";

    Transcript transcript(std::cout);
    // Loopback needs no proxy, whatever the environment says.
    const auto a = std::make_unique<Participant>("alice", transcript, clearedFolder(output, "alice", kConference), "-");
    const auto b = std::make_unique<Participant>("bob", transcript, clearedFolder(output, "bob", kConference), "-");

    step("A (alice) and B (bob) connect and receive the document list");
    bool ok = connect(*a, peer, portal) && connect(*b, peer, portal) && openAndShare(*a, *b) && draw(*a, *b) &&
              point(*a, *b) && turnPage(*a, *b);
    if (ok) {
        step("both sides' pages as pictures");
        ok = writeAndCompare(*a, *b);
    }
    // A difference between the two sides' pages skips the portal steps too, just as an earlier
    // failure does.
    ok = ok && portalSteps(*a, *b);
    step("A and B disconnect");
    // disconnect stands to the left of && so that it runs even when ok is already false. The other
    // way round, a failed session would never be closed.
    ok = disconnect(*a) && ok;
    ok = disconnect(*b) && ok;
    return ok;
}

}  // namespace host
