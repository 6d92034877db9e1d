/*
 * Mirrors one page's memo, size, zoom and scroll position for its listeners. After
 * setPageViewerSession has connected it, the session's events overwrite these values and
 * announceTransform passes scale and position on. A local change goes the long way round:
 * notifyTransform hands it to the session, whose transform event brings it back here. The session
 * is held weakly, so with it gone nothing is sent.
 */
#include "whiteboard/pages/PageViewer.h"

#include "common/Log.h"
#include "whiteboard/pages/PageViewerSession.h"

#include <boost/make_shared.hpp>

namespace ostra::core::whiteboard {

PageViewer::PageViewer(const std::string& pageID, const WBFloatSize& size)
    : viewId(pageID),
      viewSize(size),
      backgroundCanvas(boost::make_shared<ViewerCanvas>()),
      canvas(boost::make_shared<ViewerCanvas>()),
      overlayCanvas(boost::make_shared<ViewerCanvas>())
{
}

PageViewer::~PageViewer()
{
    utils::logDebug("PageViewer destroyed");
}

void PageViewer::setPageViewerSession(boost::weak_ptr<PageViewerSession> attached)
{
    session = attached;
    const auto alive = attached.lock();
    if (!alive) {
        return;
    }
    const boost::weak_ptr<PageViewer> self = weak_from_this();
    using PageDataSlot = utils::Event<void(const iPage&)>::slot_type;
    alive->onPageData().connect(
        PageDataSlot([this](const iPage& page) { handlePageData(page); }).track(self));
    alive->setCanvas(canvas);
    using TransformSlot = utils::Event<void(float, WBFloatPoint)>::slot_type;
    alive->onPageTransformed().connect(
        TransformSlot([this](float scale, WBFloatPoint location) {
            handlePageTransformed(scale, location);
        }).track(self));
}

// Stores nothing itself: sendPageTransform fires onPageTransformed first, and
// handlePageTransformed then sets the values.
void PageViewer::notifyTransform(const WBFloatPoint& location, float scale)
{
    if (const auto alive = session.lock()) {
        alive->sendPageTransform(scale, location);
    }
}

void PageViewer::handlePageData(const iPage& page)
{
    if (page.id != viewId) {
        return;
    }
    viewMemo = page.memo;
    viewSize = {static_cast<float>(page.size.height), static_cast<float>(page.size.width)};
    viewScale = static_cast<float>(page.scale);
    viewLocation = {static_cast<float>(page.position.x), static_cast<float>(page.position.y)};
    announceTransform();
}

void PageViewer::handlePageTransformed(float scale, WBFloatPoint location)
{
    viewScale = scale;
    viewLocation = location;
    announceTransform();
}

// Runs after both values are stored, so a scale listener that reads getLocation already gets the
// new position.
void PageViewer::announceTransform()
{
    scaleEvent(viewScale);
    transformEvent(viewLocation);
}

}  // namespace ostra::core::whiteboard
