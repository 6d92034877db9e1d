#pragma once

#include "whiteboard/wire/JsonText.h"

#include <picojson.h>

namespace ostra::core::whiteboard {

// The payload of an "editOperation" request.
class IWBAnnotationOperation {
public:
    virtual ~IWBAnnotationOperation() = default;
    // One member, "data", holding the payload. Throws std::overflow_error,
    // before building anything, when !isWritable().
    virtual picojson::object toJson() const = 0;
    // False when a number it holds is NaN or an infinity: such a request must not be sent.
    virtual bool isWritable() const = 0;
    // The value of toJson's "data" (null when it has none), written straight
    // as text; a number that JSON cannot carry throws std::overflow_error
    // partway. The payloads of this library write it without toJson.
    virtual void writeData(wire::JsonText& json) const;

protected:
    // What the payloads' toJson gives; `payload` names the refused one.
    picojson::object parsedJson(const char* payload) const;
};

}  // namespace ostra::core::whiteboard
