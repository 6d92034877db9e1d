/*
 * Writes moved or resized annotations as an array of objects, and counts as writable only when
 * each size and position is finite. The entries are shared, not copied, so a change made to one
 * after construction shows in the next check or write.
 */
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
    // The ID and the integer revision need no check, as neither can be NaN or infinite.
    return std::all_of(transforms.begin(), transforms.end(), [](const auto& t) {
        return wire::isFinite(t->size) && wire::isFinite(t->position);
    });
}

picojson::object WBAnnotationOperationTransform::toJson() const
{
    return parsedJson("annotation transform operation");
}

void WBAnnotationOperationTransform::writeData(wire::JsonText& json) const
{
    json.beginArray();
    for (const auto& transform : transforms) {
        // Keys go out in ascending byte order: id, position, revision, size.
        json.beginObject().key("id").string(transform->id).key("position");
        wire::point(json, transform->position);
        json.key("revision").number(static_cast<double>(transform->revision)).key("size");
        wire::size(json, transform->size);
        json.endObject();
    }
    json.endArray();
}

}  // namespace ostra::core::whiteboard
