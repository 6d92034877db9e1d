/*
 * Adds a shape type number to the common annotation and writes it as the only member of "data".
 */
#include "whiteboard/wire/WBAnnotationShapeData.h"

#include <utility>

namespace ostra::core::whiteboard {

WBAnnotationShapeData::WBAnnotationShapeData(WBAnnotationDataType_tag dataType, std::string annotationId,
                                             std::int32_t shape)
    : WBiAnnotation(dataType, std::move(annotationId)), shapeType(shape)
{
}

picojson::object WBAnnotationShapeData::toJson() const { return parsedJson("shape"); }

void WBAnnotationShapeData::writeData(wire::JsonText& json) const
{
    // An int32 converts exactly to a finite double, so the base's isWritable is enough for this
    // kind.
    json.beginObject().key("shapeType").number(static_cast<double>(shapeType)).endObject();
}

}  // namespace ostra::core::whiteboard
