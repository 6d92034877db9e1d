#include "whiteboard/wire/WBAnnotationShapeData.h"

#include "whiteboard/wire/WireJson.h"

#include <utility>

namespace ostra::core::whiteboard {

WBAnnotationShapeData::WBAnnotationShapeData(WBAnnotationDataType_tag dataType, std::string annotationId,
                                             std::int32_t shape)
    : WBiAnnotation(dataType, std::move(annotationId)), shapeType(shape)
{
}

picojson::object WBAnnotationShapeData::toJson() const
{
    if (!isWritable()) {
        wire::refuseUnwritable("shape");
    }
    picojson::object data;
    data.emplace("shapeType", picojson::value(static_cast<double>(shapeType)));
    return toJsonWith(std::move(data));
}

}  // namespace ostra::core::whiteboard
