#pragma once

#include "whiteboard/wire/JsonText.h"

#include <picojson.h>

namespace ostra::core::whiteboard {

// The payload of a "pageOperation" request, put unchanged into its "data".
class IWBPageOperationData {
public:
    virtual ~IWBPageOperationData() = default;
    // Throws std::overflow_error, before building anything, when !isWritable().
    virtual picojson::object toJson() const = 0;
    // False when a number it holds is NaN or an infinity: such a request must not be sent.
    virtual bool isWritable() const = 0;
    // The object toJson gives, written straight as text; a number that JSON
    // cannot carry throws std::overflow_error partway.
    virtual void writeJson(wire::JsonText& json) const = 0;
};

}  // namespace ostra::core::whiteboard
