#include "whiteboard/pages/ViewerCanvas.h"

#include <utility>

namespace ostra::core::whiteboard {

void ViewerCanvas::addAnnotation(boost::shared_ptr<IEditAnnotation> annotation)
{
    const auto added = entries.insert(entries.end(), Entry{annotation, entries.end()});
    const auto [found, isNew] = byId.try_emplace(annotation->getID(), Listed{added, added});
    if (!isNew) {
        found->second.last->nextWithId = added;
        found->second.last = added;
    }
    if (listedCurrent) {
        listed.push_back(annotation);
    }
    addEvent(annotation);
}

void ViewerCanvas::removeAnnotation(boost::shared_ptr<IEditAnnotation> annotation)
{
    removeAnnotationById(annotation->getID());
}

boost::shared_ptr<IEditAnnotation> ViewerCanvas::getLastAnnotation()
{
    return entries.empty() ? boost::shared_ptr<IEditAnnotation>() : entries.back().annotation;
}

bool ViewerCanvas::isEmpty()
{
    return entries.empty();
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
    if (!listedCurrent) {
        listed.clear();
        listed.reserve(entries.size());
        for (const Entry& entry : entries) {
            listed.push_back(entry.annotation);
        }
        listedCurrent = true;
    }
    return listed;
}

void ViewerCanvas::removeAnnotationById(const std::string& id)
{
    const auto found = byId.find(id);
    if (found == byId.end()) {
        return;
    }
    const Entries::iterator first = found->second.first;
    if (first->nextWithId == entries.end()) {
        byId.erase(found);
    } else {
        found->second.first = first->nextWithId;
    }
    const boost::shared_ptr<IEditAnnotation> removed = std::move(first->annotation);
    if (listedCurrent && std::next(first) == entries.end()) {
        listed.pop_back();
    } else if (listedCurrent) {
        // Let go of the removed annotation now rather than at the next read.
        std::vector<boost::shared_ptr<IEditAnnotation>>().swap(listed);
        listedCurrent = false;
    }
    entries.erase(first);
    removeEvent(removed);
}

void ViewerCanvas::addOrMovePointerAnnotation(boost::shared_ptr<PointerAnnotation> pointer)
{
    const auto found = byId.find(pointer->getID());
    if (found == byId.end()) {
        addAnnotation(std::move(pointer));
        return;
    }
    // A copy: a slot of onMove may change the list.
    std::vector<boost::shared_ptr<IEditAnnotation>> matches;
    for (auto entry = found->second.first; entry != entries.end(); entry = entry->nextWithId) {
        matches.push_back(entry->annotation);
    }
    const WBFloatPoint current = pointer->getCurrent();
    for (const auto& entry : matches) {
        entry->notifyMove(current);
    }
}

}  // namespace ostra::core::whiteboard
