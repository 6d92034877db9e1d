#pragma once

#include "whiteboard/wire/IWBAnnotationOperation.h"
#include "whiteboard/wire/WBAnnotationShapeData.h"

#include <boost/shared_ptr.hpp>

namespace ostra::core::whiteboard {

// One added shape: "data" is the annotation object itself, not an array.
class WBAnnotationOperationShapeAdd : public IWBAnnotationOperation {
public:
    explicit WBAnnotationOperationShapeAdd(boost::shared_ptr<WBAnnotationShapeData> shape);

    picojson::object toJson() const override;
    bool isWritable() const override;
    void writeData(wire::JsonText& json) const override;

private:
    boost::shared_ptr<WBAnnotationShapeData> shape;
};

}  // namespace ostra::core::whiteboard
