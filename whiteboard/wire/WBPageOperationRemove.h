/*
 * Declares the payload for removing pages, which owns its list of IDs and gives it as text or as a
 * parsed object.
 */
#pragma once

#include "common/KeyString.h"
#include "whiteboard/wire/IWBPageOperationData.h"

#include <vector>

namespace ostra::core::whiteboard {

// Removed pages: {"pages": [page ID, ...]}.
class WBPageOperationRemove : public IWBPageOperationData {
public:
    explicit WBPageOperationRemove(std::vector<utils::key_string> pages);

    picojson::object toJson() const override;
    bool isWritable() const override;
    void writeJson(wire::JsonText& json) const override;

private:
    // Set by the constructor and written in this order, duplicates included.
    std::vector<utils::key_string> pages;
};

}  // namespace ostra::core::whiteboard
