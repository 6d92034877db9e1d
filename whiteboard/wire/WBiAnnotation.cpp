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

picojson::object WBiAnnotation::toJsonWith(picojson::object data) const
{
    picojson::object json;
    json.emplace("color", picojson::value(static_cast<double>(color)));
    json.emplace("data", picojson::value(std::move(data)));
    json.emplace("id", picojson::value(id));
    json.emplace("position", wire::point(position));
    json.emplace("revision", picojson::value(static_cast<double>(revision)));
    json.emplace("size", wire::size(size));
    json.emplace("type", picojson::value(static_cast<double>(type)));
    json.emplace("weight", picojson::value(static_cast<double>(weight)));
    json.emplace("zOrder", picojson::value(static_cast<double>(zOrder)));
    return json;
}

}  // namespace ostra::core::whiteboard
