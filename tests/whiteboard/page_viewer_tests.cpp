/*
 * Hands page data to a PageViewer and checks that data for another page is ignored, while data for
 * its own page sets scale, size, location and memo and announces the scale before the move.
 */
#include "whiteboard/pages/PageViewer.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;

TEST(PageViewer, PageDataForItsPageSetsTheViewAsItArrives)
{
    auto viewer = boost::make_shared<PageViewer>("p1", WBFloatSize{600, 800});
    std::vector<std::string> events;
    viewer->scaleChanged().connect([&](float s) { events.push_back("scale " + std::to_string(s)); });
    viewer->transformChanged().connect([&](WBFloatPoint) { events.push_back("move"); });

    iPage other;
    other.id = "p2";
    other.scale = 3;
    viewer->handlePageData(other);
    EXPECT_TRUE(events.empty());

    iPage page;
    page.id = "p1";
    page.memo = "memo";
    // The width comes first here, while the WBFloatSize given to the constructor starts with the
    // height.
    page.size = {1000, 500};  // width, height
    page.scale = 0.5;         // below 1 is kept on this path
    page.position = {-10, -20};
    viewer->handlePageData(page);
    // std::to_string prints a float with six decimals, so 0.5 appears as 0.500000.
    EXPECT_EQ(events, (std::vector<std::string>{"scale 0.500000", "move"}));
    EXPECT_EQ(viewer->getScale(), 0.5F);
    EXPECT_EQ(viewer->getSize().height, 500);
    EXPECT_EQ(viewer->getSize().width, 1000);
    EXPECT_EQ(viewer->getLocation().y, -20);
    EXPECT_EQ(viewer->getMemo(), "memo");
    EXPECT_TRUE(viewer->id.empty());  // its own page record stays cleared
}

}  // namespace
