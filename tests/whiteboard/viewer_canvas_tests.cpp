#include "whiteboard/annotations/PointerAnnotation.h"
#include "whiteboard/annotations/TextAnnotation.h"
#include "whiteboard/pages/ViewerCanvas.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;

// Records the canvas's announcements as "+id" and "-id".
struct CanvasLog {
    explicit CanvasLog(ViewerCanvas& canvas)
    {
        canvas.onAddAnnotation().connect(
            [this](boost::shared_ptr<IEditAnnotation> a) { events.push_back("+" + a->getID()); });
        canvas.onRemoveAnnotation().connect(
            [this](boost::shared_ptr<IEditAnnotation> a) { events.push_back("-" + a->getID()); });
    }
    std::vector<std::string> events;
};

TEST(ViewerCanvas, EmptyCanvas)
{
    ViewerCanvas canvas;
    EXPECT_TRUE(canvas.isEmpty());
    EXPECT_FALSE(canvas.getLastAnnotation());
    CanvasLog log(canvas);
    canvas.removeAnnotationById("2_missing");
    EXPECT_TRUE(log.events.empty());
}

TEST(ViewerCanvas, DuplicatesAreAppendedAndOnlyTheFirstMatchIsRemoved)
{
    ViewerCanvas canvas;
    CanvasLog log(canvas);
    auto text = boost::make_shared<TextAnnotation>("2_A");
    auto other = boost::make_shared<TextAnnotation>("2_B");
    canvas.addAnnotation(text);
    canvas.addAnnotation(other);
    canvas.addAnnotation(text);
    ASSERT_EQ(canvas.getAnnotations().size(), 3u);

    // Another object with the same ID removes the first entry only.
    canvas.removeAnnotation(boost::make_shared<TextAnnotation>("2_A"));
    EXPECT_EQ(log.events, (std::vector<std::string>{"+2_A", "+2_B", "+2_A", "-2_A"}));
    ASSERT_EQ(canvas.getAnnotations().size(), 2u);
    EXPECT_EQ(canvas.getAnnotations()[0], other);
    EXPECT_EQ(canvas.getLastAnnotation(), text);
}

TEST(ViewerCanvas, PointerIsAppendedOnceThenMovedThroughTheStoredObject)
{
    ViewerCanvas canvas;
    CanvasLog log(canvas);
    auto stored = boost::make_shared<PointerAnnotation>("3_P");
    canvas.addOrMovePointerAnnotation(stored);
    std::vector<WBFloatPoint> moves;
    stored->onMove().connect([&moves](WBFloatPoint p) { moves.push_back(p); });

    auto moved = boost::make_shared<PointerAnnotation>("3_P");
    moved->setCurrent({5, 7});
    canvas.addOrMovePointerAnnotation(moved);

    EXPECT_EQ(log.events, (std::vector<std::string>{"+3_P"}));
    ASSERT_EQ(canvas.getAnnotations().size(), 1u);
    EXPECT_EQ(canvas.getAnnotations()[0], stored);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].x, 5);
    EXPECT_EQ(moves[0].y, 7);
    EXPECT_EQ(stored->getCurrent().x, 0);  // its own point is left alone
}

TEST(ViewerCanvas, AMoveSlotThatChangesTheCanvasIsSafe)
{
    ViewerCanvas canvas;
    auto stored = boost::make_shared<PointerAnnotation>("3_P");
    canvas.addOrMovePointerAnnotation(stored);
    stored->onMove().connect([&](WBFloatPoint) { canvas.removeAnnotationById("3_P"); });
    canvas.addOrMovePointerAnnotation(boost::make_shared<PointerAnnotation>("3_P"));
    EXPECT_TRUE(canvas.isEmpty());
}

}  // namespace
