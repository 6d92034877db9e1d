#pragma once

#include "whiteboard/wire/WBDoublePoint.h"
#include "whiteboard/wire/WBiAnnotation.h"

#include <string>
#include <vector>

namespace ostra::core::whiteboard {

// A freehand drawing: "data" holds its points, in the annotation's own coordinates.
class WBAnnotationDrawData : public WBiAnnotation {
public:
    WBAnnotationDrawData(WBAnnotationDataType_tag type, std::string id, std::vector<WBDoublePoint> points);

    picojson::object toJson() const override;
    bool isWritable() const override;

    std::vector<WBDoublePoint> points;

protected:
    void writeData(wire::JsonText& json) const override;
};

}  // namespace ostra::core::whiteboard
