/*
 * Passes a single shape through: the shape's own isWritable and writeJson do the work, so the
 * pointer must not be null.
 */
#include "whiteboard/wire/WBAnnotationOperationShapeAdd.h"

#include <utility>

namespace ostra::core::whiteboard {

WBAnnotationOperationShapeAdd::WBAnnotationOperationShapeAdd(boost::shared_ptr<WBAnnotationShapeData> added)
    : shape(std::move(added))
{
}

// The shape kind adds no check of its own, so this tests position, size and weight.
bool WBAnnotationOperationShapeAdd::isWritable() const { return shape->isWritable(); }

picojson::object WBAnnotationOperationShapeAdd::toJson() const { return parsedJson("shape add operation"); }

void WBAnnotationOperationShapeAdd::writeData(wire::JsonText& json) const { shape->writeJson(json); }

}  // namespace ostra::core::whiteboard
