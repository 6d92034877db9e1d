#include "whiteboard/wire/WBAnnotationTextData.h"

#include "whiteboard/wire/WireJson.h"

#include <utility>

namespace ostra::core::whiteboard {

WBAnnotationTextData::WBAnnotationTextData(WBAnnotationDataType_tag dataType, std::string annotationId,
                                           std::string value)
    : WBiAnnotation(dataType, std::move(annotationId)), text(std::move(value))
{
}

picojson::object WBAnnotationTextData::toJson() const
{
    if (!isWritable()) {
        wire::refuseUnwritable("text");
    }
    picojson::object data;
    data.emplace("text", picojson::value(text));
    return toJsonWith(std::move(data));
}

}  // namespace ostra::core::whiteboard
