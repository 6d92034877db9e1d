#pragma once

#include "whiteboard/wire/AnnotationColor.h"
#include "whiteboard/wire/JsonText.h"
#include "whiteboard/wire/WBAnnotationDataType.h"
#include "whiteboard/wire/WBDoublePoint.h"
#include "whiteboard/wire/WBDoubleSize.h"

#include <picojson.h>

#include <cstdint>
#include <string>

namespace ostra::core::whiteboard {

// An annotation on its way to the live server. The creator sets position,
// colour, weight (and a shape's size) right after construction.
class WBiAnnotation {
public:
    WBiAnnotation(WBAnnotationDataType_tag type, std::string id);
    virtual ~WBiAnnotation();
    // Throws std::overflow_error, before building anything, when !isWritable().
    virtual picojson::object toJson() const = 0;
    // False when a coordinate, the size or the weight is NaN or an infinity.
    virtual bool isWritable() const;
    // The object toJson gives, written straight as text; a number that JSON
    // cannot carry throws std::overflow_error partway.
    void writeJson(wire::JsonText& json) const;

    WBAnnotationDataType_tag type;
    std::string id;
    WBDoublePoint position;
    WBDoubleSize size;
    AnnotationColor color = 0;
    float weight = 0;
    std::int32_t zOrder = 1;
    std::uint32_t revision = 0;

protected:
    // The kind's own "data" object.
    virtual void writeData(wire::JsonText& json) const = 0;
    // What the kinds' toJson gives; `kind` names the refused payload.
    picojson::object parsedJson(const char* kind) const;
};

}  // namespace ostra::core::whiteboard
