#pragma once

#include "whiteboard/annotations/FreehandAnnotation.h"
#include "whiteboard/annotations/TextAnnotation.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ostra::testing {

// A committed red freehand stroke of five points, with a new ID.
boost::shared_ptr<ostra::core::whiteboard::FreehandAnnotation> sampleStroke();
// A text at (10, 20), with a new ID.
boost::shared_ptr<ostra::core::whiteboard::TextAnnotation> sampleText(const std::string& content);

}  // namespace ostra::testing
