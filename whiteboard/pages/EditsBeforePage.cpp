#include "whiteboard/pages/EditsBeforePage.h"

#include "whiteboard/pages/AnnotationFactory.h"
#include "whiteboard/pages/ViewerCanvas.h"

#include <cstddef>

namespace ostra::core::whiteboard {

void EditsBeforePage::await()
{
    awaiting_ = true;
}

void EditsBeforePage::shown(const std::string& id)
{
    note(id, Edit::SHOWN);
}

void EditsBeforePage::removed(const std::string& id)
{
    note(id, Edit::REMOVED);
}

void EditsBeforePage::viewChanged()
{
    viewChanged_ = viewChanged_ || awaiting_;
}

void EditsBeforePage::note(const std::string& id, Edit edit)
{
    if (awaiting_) {
        edits_[id] = edit;
    }
}

bool EditsBeforePage::fill(const std::vector<iAnnotation>& annotations,
                           const boost::shared_ptr<IViewerCanvas>& canvas)
{
    const bool newerView = viewChanged_;
    struct Ending {
        EditsBeforePage& edits;
        ~Ending() { edits.end(); }
    } ending{*this};
    // Filled at its size at once rather than grown, which would walk the
    // index again at every doubling.
    if (const auto viewer = boost::dynamic_pointer_cast<ViewerCanvas>(canvas)) {
        viewer->reserve(annotations.size());
    }
    if (!canvas) {
        return newerView;
    }
    if (edits_.empty()) {
        // Each was added; a removal of it from here goes above that ADD
        // without an entry in the revision table (nextRevisionAfterAdd).
        for (const iAnnotation& annotation : annotations) {
            createEditAnnotation(annotation, canvas);
        }
    } else {
        reconcile(annotations, canvas);
    }
    return newerView;
}

void EditsBeforePage::reconcile(const std::vector<iAnnotation>& annotations,
                                const boost::shared_ptr<IViewerCanvas>& canvas)
{
    std::vector<boost::shared_ptr<IEditAnnotation>> early;
    for (const auto& annotation : canvas->getAnnotations()) {
        const auto found = edits_.find(annotation->getID());
        if (found != edits_.end() && found->second == Edit::SHOWN) {
            early.push_back(annotation);
        }
    }
    // Those that already stand where the server has them stay shown: the
    // answer begins with them, in their order, and what it lacks came after it.
    const auto removed = [&](const std::string& id) {
        const auto found = edits_.find(id);
        return found != edits_.end() && found->second == Edit::REMOVED;
    };
    std::size_t kept = 0;
    std::size_t next = 0;
    for (;; ++next) {
        while (next < annotations.size() && removed(annotations[next].id)) {
            ++next;
        }
        if (next == annotations.size()) {
            kept = early.size();
            break;
        }
        if (kept == early.size() || annotations[next].id != early[kept]->getID()) {
            break;
        }
        edits_[early[kept]->getID()] = Edit::IN_ANSWER;
        ++kept;
    }
    // The others are taken off, so that those the answer holds stand where
    // the server has them.
    for (std::size_t i = kept; i < early.size(); ++i) {
        canvas->removeAnnotation(early[i]);
    }
    // Those the answer lacks go back after it, also when it stops at data
    // that does not read.
    const auto putBack = [&] {
        for (std::size_t i = kept; i < early.size(); ++i) {
            if (edits_[early[i]->getID()] == Edit::SHOWN) {
                canvas->addAnnotation(early[i]);
            }
        }
    };
    try {
        for (; next < annotations.size(); ++next) {
            const iAnnotation& annotation = annotations[next];
            const auto found = edits_.find(annotation.id);
            if (found != edits_.end()) {
                if (found->second == Edit::REMOVED) {
                    continue;
                }
                found->second = Edit::IN_ANSWER;
            }
            createEditAnnotation(annotation, canvas);
        }
    } catch (...) {
        putBack();
        throw;
    }
    putBack();
}

void EditsBeforePage::end()
{
    awaiting_ = false;
    viewChanged_ = false;
    edits_.clear();
}

}  // namespace ostra::core::whiteboard
