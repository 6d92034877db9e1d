#pragma once

#include "whiteboard/wire/IWBAnnotationOperation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostra::core::whiteboard {

// Removed annotations: "data" is an array of {id, revision}.
class WBAnnotationOperationRemove : public IWBAnnotationOperation {
public:
    struct Entry {
        std::string id;
        std::uint32_t revision = 0;
    };

    explicit WBAnnotationOperationRemove(std::vector<Entry> removed);

    picojson::object toJson() const override;
    // Always true: it holds no floating-point number.
    bool isWritable() const override;
    void writeData(wire::JsonText& json) const override;

private:
    std::vector<Entry> entries;
};

}  // namespace ostra::core::whiteboard
