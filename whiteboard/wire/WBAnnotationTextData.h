#pragma once

#include "whiteboard/wire/WBiAnnotation.h"

#include <string>

namespace ostra::core::whiteboard {

// A text: "data" holds the text (UTF-8).
class WBAnnotationTextData : public WBiAnnotation {
public:
    WBAnnotationTextData(WBAnnotationDataType_tag type, std::string id, std::string text);

    picojson::object toJson() const override;

    std::string text;

protected:
    void writeData(wire::JsonText& json) const override;
};

}  // namespace ostra::core::whiteboard
