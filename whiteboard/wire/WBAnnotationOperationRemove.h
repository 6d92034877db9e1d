#pragma once

#include "whiteboard/wire/IWBAnnotationOperation.h"

#include <boost/shared_ptr.hpp>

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

    explicit WBAnnotationOperationRemove(const std::vector<Entry>& removed);
    // The same from IDs that the caller shares and their revisions in that
    // order: a clear's IDs are not copied once more.
    WBAnnotationOperationRemove(boost::shared_ptr<const std::vector<std::string>> ids,
                                std::vector<std::uint32_t> revisions);

    picojson::object toJson() const override;
    // Always true: it holds no floating-point number.
    bool isWritable() const override;
    void writeData(wire::JsonText& json) const override;

private:
    boost::shared_ptr<const std::vector<std::string>> ids;
    std::vector<std::uint32_t> revisions;
};

}  // namespace ostra::core::whiteboard
