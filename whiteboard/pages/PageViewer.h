#pragma once

#include "common/Event.h"
#include "common/WBFloatPoint.h"
#include "common/WBFloatSize.h"
#include "whiteboard/pages/ViewerCanvas.h"
#include "whiteboard/wire/iPage.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace ostra::core::whiteboard {

class PageViewerSession;

// The view state of one page (its iPage part stays cleared) and three of its
// layers, kept in step with the page's viewer session both ways.
class PageViewer : public iPage, public boost::enable_shared_from_this<PageViewer> {
public:
    PageViewer(const std::string& pageID, const WBFloatSize& size);
    ~PageViewer() override;

    // Must be held by a boost::shared_ptr: the session's events track it.
    void setPageViewerSession(boost::weak_ptr<PageViewerSession> session);
    // Shares a local change of scale or scroll position.
    void notifyTransform(const WBFloatPoint& location, float scale);
    // The session's events; values arrive as the session checked them.
    void handlePageData(const iPage& page);
    void handlePageTransformed(float scale, WBFloatPoint location);

    const std::string& getID() const { return viewId; }
    const WBFloatSize& getSize() const { return viewSize; }
    float getScale() const { return viewScale; }
    const WBFloatPoint& getLocation() const { return viewLocation; }
    const std::string& getMemo() const { return viewMemo; }
    void setScale(float scale) { viewScale = scale; }
    void setLocation(const WBFloatPoint& location) { viewLocation = location; }

    const boost::shared_ptr<ViewerCanvas>& getBackgroundCanvas() const { return backgroundCanvas; }
    const boost::shared_ptr<ViewerCanvas>& getCanvas() const { return canvas; }
    const boost::shared_ptr<ViewerCanvas>& getOverlayCanvas() const { return overlayCanvas; }
    utils::Event<void(float)>& scaleChanged() { return scaleEvent; }
    utils::Event<void(WBFloatPoint)>& transformChanged() { return transformEvent; }

private:
    void announceTransform();

    // Named apart from the iPage members, which stay cleared.
    std::string viewId;
    std::string viewMemo;
    WBFloatSize viewSize;
    float viewScale = 1.0F;
    WBFloatPoint viewLocation{0, 0};
    boost::shared_ptr<ViewerCanvas> backgroundCanvas;
    boost::shared_ptr<ViewerCanvas> canvas;
    boost::shared_ptr<ViewerCanvas> overlayCanvas;
    boost::weak_ptr<PageViewerSession> session;
    utils::Event<void(float)> scaleEvent;
    utils::Event<void(WBFloatPoint)> transformEvent;
};

}  // namespace ostra::core::whiteboard
