#pragma once

#include "whiteboard/pages/IViewerCanvas.h"
#include "whiteboard/annotations/PointerAnnotation.h"

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace ostra::core::whiteboard {

// The canvas of every page layer. It never changes the annotations it holds,
// and one ID may be listed more than once. Adding, removing and finding an
// ID take constant time whatever the page holds, so that a page of many
// annotations is edited as fast as an empty one. One thread at a time.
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
    // After a removal of any entry but the last, the list is built again
    // when it is next asked for; a reference held across such a removal
    // reads an empty list until then.
    const std::vector<boost::shared_ptr<IEditAnnotation>>& getAnnotations() override;

    // Room in the index for that many more IDs, before a page is filled.
    void reserve(std::size_t more);
    // Removes the first entry with that ID only.
    void removeAnnotationById(const std::string& id);
    // Moves every listed entry with the pointer's ID to its current point
    // (through notifyMove; the entries stay as they are), or appends the
    // pointer when none is listed.
    void addOrMovePointerAnnotation(boost::shared_ptr<PointerAnnotation> pointer);

private:
    struct Entry;
    using Entries = std::list<Entry>;
    struct Entry {
        boost::shared_ptr<IEditAnnotation> annotation;
        // The next entry whose ID has the same hash, or the end.
        Entries::iterator nextWithHash;
    };
    // The entries whose IDs have one hash, in list order: the first and the
    // last. Keyed by the hash alone, so that the index keeps no copy of the
    // IDs; the entries' own IDs tell apart the rare IDs that share one.
    struct Chain {
        Entries::iterator first;
        Entries::iterator last;
    };

    // The chain's entries with that ID, in list order.
    std::vector<Entries::iterator> withId(const std::string& id);

    AnnotationEvent addEvent;
    AnnotationEvent removeEvent;
    // The order of the canvas. An annotation is indexed under the ID it had
    // when it was added.
    Entries entries;
    std::unordered_map<std::size_t, Chain> byHash;
    // What getAnnotations answers, while it is up to date. Built when first
    // asked for, at its exact size: a page filled by its subscription and
    // never read keeps none.
    std::vector<boost::shared_ptr<IEditAnnotation>> listed;
    bool listedCurrent = false;
};

}  // namespace ostra::core::whiteboard
