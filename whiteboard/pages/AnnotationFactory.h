#pragma once

#include "whiteboard/pages/IViewerCanvas.h"
#include "whiteboard/wire/iAnnotation.h"

#include <boost/weak_ptr.hpp>

// Turns annotations as the live server sends them into editable annotations
// on a canvas. Data that cannot be read (a "data" member that is not an
// object, a member missing or of the wrong type, a point that is not finite
// or beyond a float, a shape type outside its enumeration) throws
// std::runtime_error and leaves the canvas as it was.
namespace ostra::core::whiteboard {

// Kinds 0 drawing, 1 shape, 2 text; any other kind adds nothing.
void createEditAnnotation(const iAnnotation& data, const boost::shared_ptr<IViewerCanvas>& canvas);
// As createEditAnnotation, while the canvas exists.
void addEditAnnotation(const iAnnotation& data, const boost::weak_ptr<IViewerCanvas>& canvas);
// Puts the server's copy of this client's own annotation at the end of the
// canvas, unless the canvas is empty or already ends with that ID: the first
// entry with the ID goes, and the copy is appended.
void replaceLastEditAnnotation(const iAnnotation& data, const boost::weak_ptr<IViewerCanvas>& canvas);

}  // namespace ostra::core::whiteboard
