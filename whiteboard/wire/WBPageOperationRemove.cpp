#include "whiteboard/wire/WBPageOperationRemove.h"

#include <utility>

namespace ostra::core::whiteboard {

WBPageOperationRemove::WBPageOperationRemove(std::vector<utils::key_string> removed) : pages(std::move(removed)) {}

bool WBPageOperationRemove::isWritable() const { return true; }

picojson::object WBPageOperationRemove::toJson() const
{
    picojson::array array;
    array.reserve(pages.size());
    for (const utils::key_string& page : pages) {
        array.emplace_back(page.str());
    }
    picojson::object json;
    json.emplace("pages", picojson::value(std::move(array)));
    return json;
}

}  // namespace ostra::core::whiteboard
