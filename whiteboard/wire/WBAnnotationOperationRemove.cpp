#include "whiteboard/wire/WBAnnotationOperationRemove.h"

#include <utility>

namespace ostra::core::whiteboard {

WBAnnotationOperationRemove::WBAnnotationOperationRemove(std::vector<Entry> removed) : entries(std::move(removed))
{
}

bool WBAnnotationOperationRemove::isWritable() const { return true; }

picojson::object WBAnnotationOperationRemove::toJson() const
{
    picojson::array array;
    array.reserve(entries.size());
    for (const Entry& entry : entries) {
        picojson::object object;
        object.emplace("id", picojson::value(entry.id));
        object.emplace("revision", picojson::value(static_cast<double>(entry.revision)));
        array.emplace_back(std::move(object));
    }
    picojson::object json;
    json.emplace("data", picojson::value(std::move(array)));
    return json;
}

}  // namespace ostra::core::whiteboard
