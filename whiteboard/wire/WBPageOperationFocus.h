#pragma once

#include "whiteboard/wire/IWBPageOperationData.h"

namespace ostra::core::whiteboard {

// A page change: an empty object; the focused page travels in the request's "pageID".
class WBPageOperationFocus : public IWBPageOperationData {
public:
    picojson::object toJson() const override;
    bool isWritable() const override;
    void writeJson(wire::JsonText& json) const override;
};

}  // namespace ostra::core::whiteboard
