#pragma once

#include "whiteboard/pages/IViewerCanvas.h"
#include "whiteboard/pages/NodePool.h"
#include "whiteboard/annotations/PointerAnnotation.h"

#include <boost/enable_shared_from_this.hpp>

#include <cstddef>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

namespace ostra::core::whiteboard {

// The canvas of every page layer. It never changes the annotations it holds,
// and one ID may be listed more than once. The list is kept in step with
// every change, so that a front end that reads it after each edit reads no
// rebuilt copy; adding and finding an ID take constant time whatever the page
// holds, and a removal moves only the entries after the removed one. One
// thread at a time.
class ViewerCanvas : public IViewerCanvas, public boost::enable_shared_from_this<ViewerCanvas> {
public:
    ViewerCanvas();
    ~ViewerCanvas() override;

    // Appends, even when the ID is already listed.
    void addAnnotation(boost::shared_ptr<IEditAnnotation> annotation) override;
    void removeAnnotation(boost::shared_ptr<IEditAnnotation> annotation) override;
    boost::shared_ptr<IEditAnnotation> getLastAnnotation() override;
    bool isEmpty() override;
    AnnotationEvent& onAddAnnotation() override;
    AnnotationEvent& onRemoveAnnotation() override;
    // The same vector for the canvas's whole life, always up to date.
    const std::vector<boost::shared_ptr<IEditAnnotation>>& getAnnotations() override;

    // Room for that many more annotations, before a page is filled.
    void reserve(std::size_t more);
    // Removes the first entry with that ID only.
    void removeAnnotationById(const std::string& id);
    // Moves every listed entry with the pointer's ID to its current point
    // (through notifyMove; the entries stay as they are), or appends the
    // pointer when none is listed.
    void addOrMovePointerAnnotation(boost::shared_ptr<PointerAnnotation> pointer);

private:
    using Annotations = std::vector<boost::shared_ptr<IEditAnnotation>>;
    // How many entries are indexed under one hash, keyed by the hash alone
    // so that the index keeps no copy of the IDs, and while there is one,
    // which. While an ID is listed twice, or two share a hash, they are
    // looked for in the list itself.
    struct Indexed {
        boost::shared_ptr<IEditAnnotation> only;
        std::size_t count;
    };
    using Index = std::pmr::unordered_map<std::size_t, Indexed>;

    // The position of the first entry indexed under that hash with that ID,
    // or the list's size.
    std::size_t findFirst(const std::string& id, std::size_t hash, const Indexed& indexed) const;

    AnnotationEvent addEvent;
    AnnotationEvent removeEvent;
    // The order of the canvas. An annotation is indexed under the ID it had
    // when it was added.
    Annotations annotations;
    // The hash each entry is indexed under, beside it.
    std::vector<std::size_t> hashes;
    NodePool nodes;
    Index byHash;
};

}  // namespace ostra::core::whiteboard
