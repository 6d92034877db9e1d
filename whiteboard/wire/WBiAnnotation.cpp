/*
 * Holds what the annotation kinds share: writeJson builds the whole object and calls the kind's
 * writeData for "data", while parsedJson checks, writes and parses the text back for toJson. A
 * kind whose writeData adds floating-point numbers must cover them in its isWritable, since
 * parsedJson relies on that to refuse before writing.
 */
#include "whiteboard/wire/WBiAnnotation.h"

#include "whiteboard/wire/WireJson.h"

#include <utility>

namespace ostra::core::whiteboard {

WBiAnnotation::WBiAnnotation(WBAnnotationDataType_tag dataType, std::string annotationId)
    : type(dataType), id(std::move(annotationId))
{
}

WBiAnnotation::~WBiAnnotation() = default;

bool WBiAnnotation::isWritable() const
{
    return wire::isFinite(position) && wire::isFinite(size) && wire::isFinite(weight);
}

void WBiAnnotation::writeJson(wire::JsonText& json) const
{
    json.beginObject().key("color").number(static_cast<double>(color)).key("data");
    // Must write exactly one value: its key is already out, and the comma before "id" depends on
    // the value having ended.
    writeData(json);
    json.key("id").string(id).key("position");
    wire::point(json, position);
    json.key("revision").number(static_cast<double>(revision)).key("size");
    wire::size(json, size);
    json.key("type")
        .number(static_cast<double>(type))
        .key("weight")
        .number(static_cast<double>(weight))
        .key("zOrder")
        .number(static_cast<double>(zOrder))
        .endObject();
}

picojson::object WBiAnnotation::parsedJson(const char* kind) const
{
    if (!isWritable()) {
        wire::refuseUnwritable(kind);
    }
    return wire::objectOf(wire::written([this](wire::JsonText& json) { writeJson(json); }));
}

}  // namespace ostra::core::whiteboard
