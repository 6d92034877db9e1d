// Two document editors in one conference, over the real transport: what A
// draws through pointer input reaches B on the right page and layer, and both
// follow the server's page changes of their own document only.
#include "testing/ConferenceMode.h"
#include "testing/DocumentParticipant.h"
#include "testing/LivePeer.h"
#include "whiteboard/annotations/ShapeToolAnnotation.h"
#include "whiteboard/annotations/TextAnnotation.h"
#include "whiteboard/annotations/EditableTextAnnotation.h"
#include "whiteboard/tools/WhiteboardMouseModifierFlag.h"

#include <boost/pointer_cast.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;
using ostra::testing::ConferenceMode;
using ostra::testing::DocumentParticipant;
using ostra::testing::LivePeer;

// Both participants open doc1. doc2 is there so that the peer can change a document which neither
// of them shows.
constexpr const char* kDocuments = R"([
  {"id":"doc1","title":"Doc","pages":[{"id":"p1"},{"id":"p2"},{"id":"p3"}]},
  {"id":"doc2","title":"Other","pages":[{"id":"q1"}]}
])";

// Tells whether the layer has an annotation with this ID, wherever it lies in the order. An empty
// layer gives false.
bool holds(const boost::shared_ptr<IViewerCanvas>& layer, const std::string& id)
{
    const auto ids = DocumentParticipant::ids(layer);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class DocumentConferenceTest : public ::testing::Test {
protected:
    // The participants are already constructed when this body runs, so both have doc1 open before
    // a test begins.
    DocumentConferenceTest()
    {
        a.open("doc1");
        b.open("doc1");
    }

    // The ID of what A's input just put on its current page's layer.
    std::string lastOn(boost::shared_ptr<IViewerCanvas> (IPageEditor::*layer)())
    {
        std::string id;
        a.onUi([&] {
            // The layer is passed as a pointer to a member function, so one helper serves the
            // canvas and the overlays. The call goes through get() because ->* needs the raw
            // pointer.
            const auto last = (a.editor->getCurrentPageEditor().get()->*layer)()->getLastAnnotation();
            id = last ? last->getID() : "";
        });
        // The lambda fills id by reference, so this relies on onUi returning only after the lambda
        // has run.
        return id;
    }

    bool bSeesOn(const std::string& pageID, boost::shared_ptr<IViewerCanvas> (IPageEditor::*layer)(),
                 const std::string& id)
    {
        // Page and layer are looked up afresh on each try, so the wait also works if the
        // annotation arrives later than this call.
        return b.waitUntil([&] { return holds((b.page(pageID).get()->*layer)(), id); });
    }

    // The order of these members matters: the conference must be set up on the peer before a and b
    // connect to it. They are destroyed in reverse, so the peer outlives its clients.
    LivePeer peer;
    ConferenceMode conference{peer, kDocuments};
    DocumentParticipant a{peer, "alice"};
    DocumentParticipant b{peer, "bob"};
};

TEST_F(DocumentConferenceTest, StrokeShapeAndTextReachTheOtherParticipantsPage)
{
    a.onUi([&] {
        a.editor->setTool(WB_TOOL_TYPE_FREE_HAND_DRAW);
        a.editor->mouseDown({10, 10}, 0);
        // The deltas add up to the point of release: 10 + 5 = 15 across and 10 + 5 = 15 down.
        a.editor->mouseDraggedDelta({5, 0}, 0);
        a.editor->mouseDraggedDelta({0, 5}, 0);
        a.editor->mouseUp({15, 15}, 0);
    });
    const std::string stroke = lastOn(&IPageEditor::getCanvas);
    ASSERT_TRUE(bSeesOn("p1", &IPageEditor::getCanvas, stroke));

    a.onUi([&] {
        a.editor->setShapeTool(WB_SHAPE_TOOL_TYPE_RECT);
        a.editor->mouseDown({100, 100}, WB_MOUSE_MODIFIER_FLAG_SHIFT);
        // The drag is 30 wide and -50 high. With shift held the longer side counts for both, so
        // the shape becomes 50 by -50: the width grows and the height keeps its sign.
        a.editor->mouseDraggedDelta({30, -50}, WB_MOUSE_MODIFIER_FLAG_SHIFT);
        a.editor->mouseUp({130, 50}, WB_MOUSE_MODIFIER_FLAG_SHIFT);
    });
    const std::string shape = lastOn(&IPageEditor::getCanvas);
    ASSERT_TRUE(bSeesOn("p1", &IPageEditor::getCanvas, shape));

    // Kept outside the lambda because its ID is needed later, to find the committed text on B's
    // page.
    boost::shared_ptr<EditableTextAnnotation> typing;
    a.onUi([&] {
        a.editor->setTool(WB_TOOL_TYPE_TEXT);
        a.editor->mouseUp({200, 200}, 0);
        // A text being typed lives on the temporary canvas. It is looked for on B's ordinary
        // canvas only after the commit, so the text has to be set first.
        typing = boost::dynamic_pointer_cast<EditableTextAnnotation>(
            a.editor->getCurrentPageEditor()->getTempCanvas()->getLastAnnotation());
        ASSERT_TRUE(typing);
        typing->setText("hello");
        typing->commit();
    });
    ASSERT_TRUE(bSeesOn("p1", &IPageEditor::getCanvas, typing->getID()));

    b.onUi([&] {
        const auto canvas = b.page("p1")->getCanvas()->getAnnotations();
        ASSERT_EQ(canvas.size(), 3u);
        // B must keep the order of drawing: stroke, shape, text. The indexes below depend on it.
        EXPECT_EQ(canvas[0]->getID(), stroke);
        EXPECT_EQ(canvas[0]->getType(), WB_EDIT_ANNOTATION_TYPE_FREEHAND);
        EXPECT_EQ(canvas[1]->getWidth(), 50);  // constrained to a square
        EXPECT_EQ(canvas[1]->getHeight(), -50);
        const auto text = boost::dynamic_pointer_cast<TextAnnotation>(canvas[2]);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->getText(), "hello");
        // The other pages of the document must stay empty, which shows that the page ID is heeded
        // and not just the document.
        for (const auto& page : {"p2", "p3"}) {
            EXPECT_TRUE(b.page(page)->getCanvas()->isEmpty()) << page;
        }
        EXPECT_TRUE(b.page("p1")->getOverlayCanvas()->isEmpty());
    });
    // A's own canvas also holds three, so the echoes have added nothing to it.
    a.onUi([&] { EXPECT_EQ(a.editor->getCurrentPageEditor()->getCanvas()->getAnnotations().size(), 3u); });
}

TEST_F(DocumentConferenceTest, ThePointerLeavesTheOtherOverlayWhenItLeavesTheToolChangesOrItEntersAgain)
{
    // Enters at a point, moves on by one in both directions and returns the ID of the pointer that
    // A now shows. Each use below stands for a new entry.
    const auto point = [&](WBFloatPoint at) {
        a.onUi([&] {
            a.editor->mouseEnter(at);
            a.editor->mouseMove({at.x + 1, at.y + 1});
        });
        return lastOn(&IPageEditor::getOverlayTempCanvas);
    };
    const auto bOverlayEmpty = [&] { return b.waitUntil([&] { return b.page("p1")->getOverlayCanvas()->isEmpty(); }); };
    a.onUi([&] { a.editor->setTool(WB_TOOL_TYPE_POINTER); });

    std::string pointer = point({5, 5});
    ASSERT_TRUE(bSeesOn("p1", &IPageEditor::getOverlayCanvas, pointer));
    a.onUi([&] { a.editor->mouseExit({0, 0}); });
    ASSERT_TRUE(bOverlayEmpty());

    // The earlier pointer is gone from B's overlay, so finding this ID there means that a new
    // entry sends a pointer again after an exit.
    pointer = point({6, 6});
    ASSERT_TRUE(bSeesOn("p1", &IPageEditor::getOverlayCanvas, pointer));
    const std::string second = point({7, 7});  // entered again without leaving
    ASSERT_TRUE(bSeesOn("p1", &IPageEditor::getOverlayCanvas, second));
    // Only the first pointer has to go. The overlay as a whole cannot be expected to be empty,
    // since the second one is still shown.
    ASSERT_TRUE(b.waitUntil([&] { return !holds(b.page("p1")->getOverlayCanvas(), pointer); }));

    // No exit comes before this change of tool, so the change itself must take the pointer away.
    a.onUi([&] { a.editor->setTool(WB_TOOL_TYPE_FREE_HAND_DRAW); });
    ASSERT_TRUE(bOverlayEmpty());
    // A's own pointer leaves its overlay with the echo of the removal.
    ASSERT_TRUE(a.waitUntil([&] { return a.editor->getCurrentPageEditor()->getOverlayTempCanvas()->isEmpty(); }));
}

TEST_F(DocumentConferenceTest, BothFollowTheServersPagesOfTheirOwnDocument)
{
    a.onUi([&] { a.editor->nextPage(); });
    for (auto* participant : {&a, &b}) {
        // Page numbers count from 0, so 1 is p2. A, which asked for the page, and B, which did
        // not, must both arrive there.
        ASSERT_TRUE(participant->waitUntil([&] { return participant->editor->getCurrentPageNumber() == 1; }));
        participant->onUi([&] { EXPECT_EQ(participant->changedPages, std::vector<std::string>{"p2"}); });
    }
    // What A draws now lands on p2 for both.
    a.onUi([&] {
        a.editor->setTool(WB_TOOL_TYPE_FREE_HAND_DRAW);
        // Press and release at the same point, without a drag, are enough to leave a stroke on the
        // canvas.
        a.editor->mouseDown({1, 1}, 0);
        a.editor->mouseUp({1, 1}, 0);
    });
    const std::string stroke = lastOn(&IPageEditor::getCanvas);
    ASSERT_TRUE(bSeesOn("p2", &IPageEditor::getCanvas, stroke));

    const std::string added = conference.addPage("doc1");
    conference.removePages("doc1", {"p3"});
    conference.addPage("doc2");
    // p1 is a page of doc1, but the removal names doc2. An editor that went by the page ID alone
    // would lose its first page here.
    conference.removePages("doc2", {"p1"});
    for (auto* participant : {&a, &b}) {
        ASSERT_TRUE(participant->waitUntil([&] { return participant->removedPages.size() == 1; }));
        // The changes to doc2 come after the removal that was waited for, so a sync is needed
        // before checking that they had no effect.
        ASSERT_TRUE(participant->sync());
        participant->onUi([&] {
            // p3 is gone and the added page stands at the end. p1 is still there in spite of the
            // removal sent for doc2.
            EXPECT_EQ(participant->pageIDs(), (std::vector<std::string>{"p1", "p2", added}));
            EXPECT_EQ(participant->addedPages, std::vector<std::string>{added});
            // Adding and removing other pages must not move the participants away from p2.
            EXPECT_EQ(participant->editor->getCurrentPageEditor()->getID(), "p2");
        });
    }
    // B pages to the added page; both follow.
    b.onUi([&] { b.editor->changePage(added); });
    for (auto* participant : {&a, &b}) {
        // With p3 removed the pages are p1, p2 and the added one, so the added page has number 2.
        ASSERT_TRUE(participant->waitUntil([&] { return participant->editor->getCurrentPageNumber() == 2; }));
    }
}

}  // namespace
