#pragma once

#include "whiteboard/wire/IWBPageOperationData.h"

namespace ostra::core::whiteboard {

// A new page: an empty object.
class WBPageOperationAdd : public IWBPageOperationData {
public:
    picojson::object toJson() const override;
    bool isWritable() const override;
    void writeJson(wire::JsonText& json) const override;
};

}  // namespace ostra::core::whiteboard
