/*
 * Adds a string to the common annotation and writes it as the only member of "data".
 */
#include "whiteboard/wire/WBAnnotationTextData.h"

#include <utility>

namespace ostra::core::whiteboard {

WBAnnotationTextData::WBAnnotationTextData(WBAnnotationDataType_tag dataType, std::string annotationId,
                                           std::string value)
    : WBiAnnotation(dataType, std::move(annotationId)), text(std::move(value))
{
}

picojson::object WBAnnotationTextData::toJson() const { return parsedJson("text"); }

void WBAnnotationTextData::writeData(wire::JsonText& json) const
{
    // string() escapes quotes and control characters. No number is added, so the base's isWritable
    // is enough.
    json.beginObject().key("text").string(text).endObject();
}

}  // namespace ostra::core::whiteboard
