#include "whiteboard/annotations/IEditAnnotation.h"

namespace ostra::core::whiteboard {

// Out of line so that the library exports them with the virtual table.
IEditAnnotation::IEditAnnotation() = default;
IEditAnnotation::IEditAnnotation(const IEditAnnotation&) = default;
IEditAnnotation& IEditAnnotation::operator=(const IEditAnnotation&) = default;
IEditAnnotation::~IEditAnnotation() = default;

}  // namespace ostra::core::whiteboard
