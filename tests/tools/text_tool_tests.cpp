/*
 * Follows a text from the mouse release that starts it to its end by commit, cancel or change of
 * tool. While it is typed, an EditableTextAnnotation waits on the temp canvas. A commit puts a
 * TextAnnotation with the same ID on the page's canvas, while the other two endings leave nothing
 * there. The tests keep their own pointer to the editable text, so they can still commit it after
 * its tool is gone.
 */
#include "tests/tools/ToolsFixture.h"
#include "whiteboard/annotations/EditableTextAnnotation.h"
#include "whiteboard/annotations/TextAnnotation.h"
#include "whiteboard/tools/TextTool.h"

#include <boost/pointer_cast.hpp>
#include <gtest/gtest.h>

namespace tools_tests {
namespace {

class TextToolTest : public ToolsTest {
protected:
    // The text the release started, as the front end holds it.
    boost::shared_ptr<EditableTextAnnotation> startText(WBFloatPoint at)
    {
        selector.setTool(WB_TOOL_TYPE_TEXT);
        selector.mouseUp(at, 0);
        // Null when the temp canvas's last annotation is of another type, so callers assert the
        // result before using it.
        return boost::dynamic_pointer_cast<EditableTextAnnotation>(page->getTempCanvas()->getLastAnnotation());
    }
};

TEST_F(TextToolTest, TheFontSizeScalesWithTheShorterSideOfThePage)
{
    PageEditor sixHundredByEight("p", WBFloatSize{600, 800});
    // The size is scaled by the shorter side over 1000: 18 * 600 / 1000 = 10.8. The 14.4 below
    // fits the same 18 with a shorter side of 800.
    EXPECT_FLOAT_EQ(TextTool::scaledFontSize(sixHundredByEight, 18), 10.8F);
    const auto text = startText({10, 20});
    ASSERT_TRUE(text);
    EXPECT_FLOAT_EQ(text->getWeight(), 14.4F);  // 800 high here
    EXPECT_EQ(text->getID().substr(0, 2), "2_");
    EXPECT_EQ(text->getX(), 10);
    EXPECT_EQ(text->getColor(), 255u);
}

TEST_F(TextToolTest, ACommitSendsATextCopyAndTheNextReleaseStartsANewText)
{
    const auto text = startText({10, 20});
    ASSERT_TRUE(text);
    selector.mouseUp({300, 300}, 0);  // while typing: nothing
    selector.mouseDown({300, 300}, 0);
    // Still one annotation: neither the second release nor the press started another text or ended
    // this one.
    ASSERT_EQ(page->getTempCanvas()->getAnnotations().size(), 1u);

    text->setText("hello");
    text->commit();
    EXPECT_TRUE(page->getTempCanvas()->isEmpty());
    const auto sent = boost::dynamic_pointer_cast<TextAnnotation>(page->getCanvas()->getLastAnnotation());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->getType(), WB_EDIT_ANNOTATION_TYPE_TEXT);
    EXPECT_EQ(sent->getID(), text->getID());
    EXPECT_EQ(sent->getText(), "hello");
    EXPECT_EQ(selector.getTool(), nullptr);

    text->commit();  // a commit after the tool is done reaches nothing
    EXPECT_EQ(page->getCanvas()->getAnnotations().size(), 1u);

    const auto next = startText({50, 50});
    ASSERT_TRUE(next);
    EXPECT_NE(next->getID(), text->getID());
}

TEST_F(TextToolTest, ACancelDropsTheTextAndEndsTheTool)
{
    const auto text = startText({10, 20});
    ASSERT_TRUE(text);
    text->cancel();
    EXPECT_TRUE(page->getTempCanvas()->isEmpty());
    EXPECT_TRUE(page->getCanvas()->isEmpty());
    EXPECT_EQ(selector.getTool(), nullptr);
}

// The front end reacts to the same commit: its slot runs after the tool's,
// while the annotation's event is still running, and starts the next text.
TEST_F(TextToolTest, ASlotAfterTheToolsInTheSameCommitCanStartTheNextText)
{
    const auto text = startText({10, 20});
    ASSERT_TRUE(text);
    boost::shared_ptr<IEditAnnotation> started;
    // Slots run in the order they were connected, and the tool connected its own when the text
    // started. So by the time this one runs the tool has finished with the old text, and the
    // release can start a new one.
    text->onCommit().connect([this, &started] {
        selector.mouseUp({70, 70}, 0);
        started = page->getTempCanvas()->getLastAnnotation();
    });
    text->commit();
    ASSERT_TRUE(started);
    EXPECT_NE(started->getID(), text->getID());
    // Guards against the tool's ending, still unwinding from the commit, taking the newly made
    // tool down with it.
    EXPECT_NE(selector.getTool(), nullptr);
}

TEST_F(TextToolTest, ChangingTheToolWhileTypingDropsTheText)
{
    const auto text = startText({10, 20});
    ASSERT_TRUE(text);
    selector.setTool(WB_TOOL_TYPE_FREE_HAND_DRAW);
    EXPECT_EQ(destroyed, std::vector<WhiteboardToolType_tag>{WB_TOOL_TYPE_TEXT});
    EXPECT_TRUE(page->getTempCanvas()->isEmpty());
    // The dropped text is still alive through this test's pointer, but its commit no longer leads
    // to the page.
    text->commit();
    EXPECT_TRUE(page->getCanvas()->isEmpty());
}

}  // namespace
}  // namespace tools_tests
