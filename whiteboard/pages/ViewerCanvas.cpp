#include "whiteboard/pages/ViewerCanvas.h"

#include <algorithm>
#include <utility>

namespace ostra::core::whiteboard {

void ViewerCanvas::addAnnotation(boost::shared_ptr<IEditAnnotation> annotation)
{
    annotations.push_back(annotation);
    addEvent(annotation);
}

void ViewerCanvas::removeAnnotation(boost::shared_ptr<IEditAnnotation> annotation)
{
    removeAnnotationById(annotation->getID());
}

boost::shared_ptr<IEditAnnotation> ViewerCanvas::getLastAnnotation()
{
    return annotations.empty() ? boost::shared_ptr<IEditAnnotation>() : annotations.back();
}

bool ViewerCanvas::isEmpty()
{
    return annotations.empty();
}

IViewerCanvas::AnnotationEvent& ViewerCanvas::onAddAnnotation()
{
    return addEvent;
}

IViewerCanvas::AnnotationEvent& ViewerCanvas::onRemoveAnnotation()
{
    return removeEvent;
}

const std::vector<boost::shared_ptr<IEditAnnotation>>& ViewerCanvas::getAnnotations()
{
    return annotations;
}

void ViewerCanvas::removeAnnotationById(const std::string& id)
{
    const auto found = std::find_if(annotations.begin(), annotations.end(),
                                    [&id](const auto& entry) { return entry->getID() == id; });
    if (found == annotations.end()) {
        return;
    }
    const boost::shared_ptr<IEditAnnotation> removed = *found;
    annotations.erase(found);
    removeEvent(removed);
}

void ViewerCanvas::addOrMovePointerAnnotation(boost::shared_ptr<PointerAnnotation> pointer)
{
    // A copy: a slot of onMove may change the list.
    std::vector<boost::shared_ptr<IEditAnnotation>> matches;
    std::copy_if(annotations.begin(), annotations.end(), std::back_inserter(matches),
                 [&pointer](const auto& entry) { return entry->getID() == pointer->getID(); });
    if (matches.empty()) {
        addAnnotation(std::move(pointer));
        return;
    }
    const WBFloatPoint current = pointer->getCurrent();
    for (const auto& entry : matches) {
        entry->notifyMove(current);
    }
}

}  // namespace ostra::core::whiteboard
