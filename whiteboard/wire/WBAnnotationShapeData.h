#pragma once

#include "whiteboard/wire/WBiAnnotation.h"

#include <cstdint>
#include <string>

namespace ostra::core::whiteboard {

// A shape: "data" holds its shape tool type.
class WBAnnotationShapeData : public WBiAnnotation {
public:
    WBAnnotationShapeData(WBAnnotationDataType_tag type, std::string id, std::int32_t shapeType);

    picojson::object toJson() const override;

    std::int32_t shapeType;

protected:
    void writeData(wire::JsonText& json) const override;
};

}  // namespace ostra::core::whiteboard
