#pragma once

#include "whiteboard/pages/IViewerCanvas.h"
#include "whiteboard/wire/iAnnotation.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace ostra::core::whiteboard {

// What reached the page between its subscription and the answer: the server
// may have made that answer before or after each of those edits. Reconciled
// by ID, the answer shows nothing twice and brings back nothing removed, and
// what it lacks came after it and stays after it. What already stands where
// the server has it stays shown; what must move is taken off and added again.
// Nothing is kept, and the answer costs nothing more, when no edit came first.
class EditsBeforePage {
public:
    void await();
    bool awaiting() const { return awaiting_; }
    // Each does nothing unless the answer is awaited.
    void shown(const std::string& id);
    void removed(const std::string& id);
    void viewChanged();
    // The answer has come: puts its annotations on the canvas, while there
    // is one, and ends the wait. True when the view changed while it was awaited,
    // which makes the answer's view the older one.
    bool fill(const std::vector<iAnnotation>& annotations, const boost::shared_ptr<IViewerCanvas>& canvas);
    void end();

private:
    enum class Edit : std::uint8_t { SHOWN, REMOVED, IN_ANSWER };

    void note(const std::string& id, Edit edit);
    void reconcile(const std::vector<iAnnotation>& annotations, const boost::shared_ptr<IViewerCanvas>& canvas);

    bool awaiting_ = false;
    bool viewChanged_ = false;
    std::unordered_map<std::string, Edit> edits_;
};

}  // namespace ostra::core::whiteboard
