/*
 * Drives a PageEditor by zooming, scrolling and placing the page, then checks its scale, its
 * location and the events it fired. The fixture writes both signals into one list, so a test can
 * also check that the scale is announced before the move. The other tests cover non-finite input,
 * the canvases, the page size, and undo and clear without a session.
 */
#include "whiteboard/pages/PageEditor.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;

// A page 1000 wide and 800 high, with its events recorded in order.
class PageEditorTest : public ::testing::Test {
protected:
    // The size lists the height first, so {800, 1000} is 1000 wide.
    PageEditorTest() : editor(boost::make_shared<PageEditor>("page", WBFloatSize{800, 1000}))
    {
        editor->onChangeScale().connect([this](float s) { events.push_back("scale " + text(s)); });
        editor->onChangeTransform().connect(
            [this](WBFloatPoint p) { events.push_back("move " + text(p.x) + "," + text(p.y)); });
    }
    // The cast drops any fraction, so the event texts suit whole numbers only.
    static std::string text(float v) { return std::to_string(static_cast<int>(v)); }
    void expectLocation(float x, float y)
    {
        EXPECT_EQ(editor->getLocation().x, x);
        EXPECT_EQ(editor->getLocation().y, y);
    }

    boost::shared_ptr<PageEditor> editor;
    std::vector<std::string> events;
};

TEST_F(PageEditorTest, ZoomKeepsTheCentreAndScrollStaysInRange)
{
    editor->changeScale(2);
    // At scale 2 the view shows 500 by 400 of the page. Keeping the centre (500, 400) in the
    // middle puts the left edge at 500 - 250 = 250 and the top at 400 - 200 = 200, hence the
    // negative offsets.
    expectLocation(-250, -200);
    EXPECT_EQ(events, (std::vector<std::string>{"scale 2", "move -250,-200"}));

    editor->scrollWheel({50, 50});
    expectLocation(-200, -150);
    editor->setLocation({-900, 10});
    // The lowest x at scale 2 is 1000 / 2 - 1000 = -500, so -900 is held there. The highest y is
    // 0, so 10 is cut to 0.
    expectLocation(-500, 0);

    events.clear();
    editor->changeScale(0.5F);  // below 1 means 1, where only (0, 0) is in range
    EXPECT_EQ(editor->getScale(), 1);
    expectLocation(0, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"scale 1", "move 0,0"}));
}

TEST_F(PageEditorTest, ChangesThatChangeNothingFireNothing)
{
    editor->changeScale(0.5F);
    editor->changeScale(1);
    // At scale 1 the whole page fills the view, so the scroll is cut back to (0, 0) and no move is
    // announced.
    editor->scrollWheel({30, -30});
    editor->setLocation({0, 0});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(editor->getScale(), 1);
    expectLocation(0, 0);
}

TEST_F(PageEditorTest, NonFiniteInputNeverReachesTheView)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    editor->changeScale(nan);
    editor->changeScale(inf);
    // The two refused scales left the scale at 1, so this zoom ends at the same location as from a
    // fresh editor.
    editor->changeScale(2);
    // One bad coordinate refuses the whole point: y stays at -200 although 1 is finite, and below
    // x stays at -250 although -1 is.
    editor->scrollWheel({nan, 1});
    editor->setLocation({-1, inf});
    EXPECT_EQ(editor->getScale(), 2);
    expectLocation(-250, -200);
}

TEST_F(PageEditorTest, LayersAreFiveDistinctCanvasesAndSizeIsHeightFirst)
{
    const std::vector<boost::shared_ptr<IViewerCanvas>> layers{
        editor->getBackgroundCanvas(), editor->getCanvas(), editor->getOverlayCanvas(),
        editor->getTempCanvas(), editor->getOverlayTempCanvas()};
    for (std::size_t i = 0; i < layers.size(); ++i) {
        for (std::size_t j = i + 1; j < layers.size(); ++j) {
            EXPECT_NE(layers[i], layers[j]);
        }
    }
    EXPECT_EQ(editor->getSize().height, 800);
    EXPECT_EQ(editor->getSize().width, 1000);
    EXPECT_EQ(editor->getID(), "page");
}

TEST_F(PageEditorTest, UndoAndClearWithoutASessionDoNothing)
{
    EXPECT_NO_THROW(editor->undo());
    EXPECT_NO_THROW(editor->clearCanvas());
}

}  // namespace
