#include "whiteboard/wire/WBPageOperationTransform.h"

#include "whiteboard/wire/WireJson.h"

namespace ostra::core::whiteboard {

WBPageOperationTransform::WBPageOperationTransform(const Transform& transform)
    : scale(transform.scale), position(transform.position), revision(transform.revision)
{
}

bool WBPageOperationTransform::isWritable() const { return wire::isFinite(scale) && wire::isFinite(position); }

picojson::object WBPageOperationTransform::toJson() const
{
    if (!isWritable()) {
        wire::refuseUnwritable("page transform operation");
    }
    picojson::object json;
    json.emplace("position", wire::point(position));
    json.emplace("revision", picojson::value(static_cast<double>(revision)));
    json.emplace("scale", picojson::value(scale));
    return json;
}

}  // namespace ostra::core::whiteboard
