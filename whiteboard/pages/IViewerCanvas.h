#pragma once

#include "common/Event.h"
#include "common/Export.h"
#include "whiteboard/annotations/IEditAnnotation.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ostra::core::whiteboard {

// One layer of a page: an ordered list of annotations that announces arrivals
// and departures. The wrapper calls these operations by position, so their
// order is fixed.
class QORVWB_API IViewerCanvas {
public:
    using AnnotationEvent = utils::Event<void(boost::shared_ptr<IEditAnnotation>)>;

    IViewerCanvas();
    IViewerCanvas(const IViewerCanvas&);
    IViewerCanvas& operator=(const IViewerCanvas&);
    virtual ~IViewerCanvas();

    virtual void addAnnotation(boost::shared_ptr<IEditAnnotation> annotation) = 0;
    virtual void removeAnnotation(boost::shared_ptr<IEditAnnotation> annotation) = 0;
    // Empty when the canvas is.
    virtual boost::shared_ptr<IEditAnnotation> getLastAnnotation() = 0;
    virtual bool isEmpty() = 0;
    virtual AnnotationEvent& onAddAnnotation() = 0;
    virtual AnnotationEvent& onRemoveAnnotation() = 0;
    virtual const std::vector<boost::shared_ptr<IEditAnnotation>>& getAnnotations() = 0;
};

}  // namespace ostra::core::whiteboard
