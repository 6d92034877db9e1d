#pragma once

#include "whiteboard/wire/IWBAnnotationOperation.h"
#include "whiteboard/wire/WBiAnnotation.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ostra::core::whiteboard {

// Added annotations of any kind: "data" is an array of annotation objects.
class WBAnnotationOperationAdd : public IWBAnnotationOperation {
public:
    explicit WBAnnotationOperationAdd(std::vector<boost::shared_ptr<WBiAnnotation>> annotations);

    picojson::object toJson() const override;
    bool isWritable() const override;
    void writeData(wire::JsonText& json) const override;

private:
    std::vector<boost::shared_ptr<WBiAnnotation>> annotations;
};

}  // namespace ostra::core::whiteboard
