#pragma once

#include "whiteboard/wire/IWBAnnotationOperation.h"
#include "whiteboard/wire/WBAnnotationTransformObject.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ostra::core::whiteboard {

// Moved or resized annotations: "data" is an array of {id, position, revision, size}.
class WBAnnotationOperationTransform : public IWBAnnotationOperation {
public:
    explicit WBAnnotationOperationTransform(std::vector<boost::shared_ptr<WBAnnotationTransformObject_tag>> moved);

    picojson::object toJson() const override;
    bool isWritable() const override;
    void writeData(wire::JsonText& json) const override;

private:
    std::vector<boost::shared_ptr<WBAnnotationTransformObject_tag>> transforms;
};

}  // namespace ostra::core::whiteboard
