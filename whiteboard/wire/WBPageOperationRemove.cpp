/*
 * Writes the removed pages' IDs as an array inside one object; toJson parses that text back, so
 * writeJson alone defines the format.
 */
#include "whiteboard/wire/WBPageOperationRemove.h"

#include "whiteboard/wire/WireJson.h"

#include <utility>

namespace ostra::core::whiteboard {

WBPageOperationRemove::WBPageOperationRemove(std::vector<utils::key_string> removed) : pages(std::move(removed)) {}

bool WBPageOperationRemove::isWritable() const { return true; }

picojson::object WBPageOperationRemove::toJson() const
{
    // No isWritable check first: the payload holds only strings, so no number can make the write
    // throw.
    return wire::objectOf(wire::written([this](wire::JsonText& json) { writeJson(json); }));
}

void WBPageOperationRemove::writeJson(wire::JsonText& json) const
{
    json.beginObject().key("pages").beginArray();
    for (const utils::key_string& page : pages) {
        json.string(page.str());
    }
    json.endArray().endObject();
}

}  // namespace ostra::core::whiteboard
