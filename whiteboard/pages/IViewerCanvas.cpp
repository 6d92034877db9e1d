#include "whiteboard/pages/IViewerCanvas.h"

namespace ostra::core::whiteboard {

// Out of line so that the library exports them with the virtual table.
IViewerCanvas::IViewerCanvas() = default;
IViewerCanvas::IViewerCanvas(const IViewerCanvas&) = default;
IViewerCanvas& IViewerCanvas::operator=(const IViewerCanvas&) = default;
IViewerCanvas::~IViewerCanvas() = default;

}  // namespace ostra::core::whiteboard
