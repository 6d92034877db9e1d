#include "whiteboard/wire/WBAnnotationOperationTransform.h"

#include "whiteboard/wire/WireJson.h"

#include <algorithm>
#include <utility>

namespace ostra::core::whiteboard {

WBAnnotationOperationTransform::WBAnnotationOperationTransform(
    std::vector<boost::shared_ptr<WBAnnotationTransformObject_tag>> moved)
    : transforms(std::move(moved))
{
}

bool WBAnnotationOperationTransform::isWritable() const
{
    return std::all_of(transforms.begin(), transforms.end(), [](const auto& t) {
        return wire::isFinite(t->size) && wire::isFinite(t->position);
    });
}

picojson::object WBAnnotationOperationTransform::toJson() const
{
    if (!isWritable()) {
        wire::refuseUnwritable("annotation transform operation");
    }
    picojson::array array;
    array.reserve(transforms.size());
    for (const auto& transform : transforms) {
        picojson::object entry;
        entry.emplace("id", picojson::value(transform->id));
        entry.emplace("position", wire::point(transform->position));
        entry.emplace("revision", picojson::value(static_cast<double>(transform->revision)));
        entry.emplace("size", wire::size(transform->size));
        array.emplace_back(std::move(entry));
    }
    picojson::object json;
    json.emplace("data", picojson::value(std::move(array)));
    return json;
}

}  // namespace ostra::core::whiteboard
