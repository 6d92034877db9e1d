#pragma once

#include "common/Event.h"
#include "common/Export.h"
#include "common/WBFloatPoint.h"
#include "common/WBFloatSize.h"
#include "whiteboard/pages/IViewerCanvas.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ostra::core::whiteboard {

// One page as the participant sees and edits it: five layers, size, zoom and
// scroll. The wrapper calls these operations by position, so their order is
// fixed.
class QORVWB_API IPageEditor {
public:
    IPageEditor();
    IPageEditor(const IPageEditor&);
    IPageEditor& operator=(const IPageEditor&);
    virtual ~IPageEditor();

    virtual void changeScale(float scale) = 0;
    virtual void scrollWheel(WBFloatPoint delta) = 0;
    virtual void setLocation(const WBFloatPoint& location) = 0;
    virtual const std::string& getID() = 0;
    virtual boost::shared_ptr<IViewerCanvas> getBackgroundCanvas() = 0;
    virtual boost::shared_ptr<IViewerCanvas> getCanvas() = 0;
    virtual boost::shared_ptr<IViewerCanvas> getOverlayCanvas() = 0;
    virtual boost::shared_ptr<IViewerCanvas> getTempCanvas() = 0;
    virtual boost::shared_ptr<IViewerCanvas> getOverlayTempCanvas() = 0;
    virtual WBFloatSize getSize() = 0;
    virtual float getScale() = 0;
    virtual WBFloatPoint getLocation() = 0;
    virtual utils::Event<void(float)>& onChangeScale() = 0;
    virtual utils::Event<void(WBFloatPoint)>& onChangeTransform() = 0;
    virtual void undo() = 0;
    virtual void clearCanvas() = 0;
};

}  // namespace ostra::core::whiteboard
