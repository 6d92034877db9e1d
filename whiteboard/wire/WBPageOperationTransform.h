/*
 * Declares the payload for a page's scale, position and revision, copied out of a Transform at
 * construction, so later changes to that struct have no effect.
 */
#pragma once

#include "whiteboard/wire/IWBPageOperationData.h"
#include "whiteboard/wire/WBDoublePoint.h"

#include <cstdint>

namespace ostra::core::whiteboard {

// A page's shared zoom and scroll: {"position", "revision", "scale"}.
class WBPageOperationTransform : public IWBPageOperationData {
public:
    struct Transform {
        // Zero is finite, so a scale left unset passes isWritable and is written as 0.
        double scale = 0;
        WBDoublePoint position;
        std::uint32_t revision = 0;
    };

    explicit WBPageOperationTransform(const Transform& transform);

    picojson::object toJson() const override;
    bool isWritable() const override;
    void writeJson(wire::JsonText& json) const override;

private:
    double scale;
    WBDoublePoint position;
    std::uint32_t revision;
};

}  // namespace ostra::core::whiteboard
