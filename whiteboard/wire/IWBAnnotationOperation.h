#pragma once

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
};

}  // namespace ostra::core::whiteboard
