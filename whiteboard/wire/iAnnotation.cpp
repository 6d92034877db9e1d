/*
 * Resets incoming annotations for reuse; one counts as empty when its ID is empty, whatever its
 * other fields hold.
 */
#include "whiteboard/wire/iAnnotation.h"

void iAnnotationBase::clearBase()
{
    // These match the member initialisers in the header, so change both together.
    type = -1;
    id.clear();
    position = {};
    size = {};
    color = 0;
    weight = 0;
    zOrder = 0;
    revision = 0;
}

namespace ostra::core::whiteboard {

void iAnnotation::clear()
{
    clearBase();
    // An empty string rather than null, as in a new iAnnotation.
    data = picojson::value(std::string());
}

bool iAnnotation::empty() const { return id.empty(); }

void EditTransformAnnotation::clear() { clearBase(); }

bool EditTransformAnnotation::empty() const { return id.empty(); }

}  // namespace ostra::core::whiteboard
