/*
 * Writes a page's scale, position and revision as one object. toJson checks isWritable, lets
 * writeJson produce the text and parses it back. writeJson makes no check up front, so a number
 * that is not finite throws partway through.
 */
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
    return wire::objectOf(wire::written([this](wire::JsonText& json) { writeJson(json); }));
}

void WBPageOperationTransform::writeJson(wire::JsonText& json) const
{
    // Keys ascend as position, revision, scale, which is not the order of the fields.
    json.beginObject().key("position");
    wire::point(json, position);
    json.key("revision").number(static_cast<double>(revision)).key("scale").number(scale).endObject();
}

}  // namespace ostra::core::whiteboard
