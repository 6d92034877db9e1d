#pragma once

#include "whiteboard/pages/IViewerCanvas.h"
#include "whiteboard/annotations/PointerAnnotation.h"

#include <string>

namespace ostra::core::whiteboard {

// The canvas of every page layer. It never changes the annotations it holds,
// and one ID may be listed more than once. One thread at a time.
class ViewerCanvas : public IViewerCanvas {
public:
    ViewerCanvas() = default;

    // Appends, even when the ID is already listed.
    void addAnnotation(boost::shared_ptr<IEditAnnotation> annotation) override;
    void removeAnnotation(boost::shared_ptr<IEditAnnotation> annotation) override;
    boost::shared_ptr<IEditAnnotation> getLastAnnotation() override;
    bool isEmpty() override;
    AnnotationEvent& onAddAnnotation() override;
    AnnotationEvent& onRemoveAnnotation() override;
    const std::vector<boost::shared_ptr<IEditAnnotation>>& getAnnotations() override;

    // Removes the first entry with that ID only.
    void removeAnnotationById(const std::string& id);
    // Moves every listed entry with the pointer's ID to its current point
    // (through notifyMove; the entries stay as they are), or appends the
    // pointer when none is listed.
    void addOrMovePointerAnnotation(boost::shared_ptr<PointerAnnotation> pointer);

private:
    AnnotationEvent addEvent;
    AnnotationEvent removeEvent;
    std::vector<boost::shared_ptr<IEditAnnotation>> annotations;
};

}  // namespace ostra::core::whiteboard
