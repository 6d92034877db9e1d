#include "whiteboard/wire/WBAnnotationOperationShapeAdd.h"

#include <utility>

namespace ostra::core::whiteboard {

WBAnnotationOperationShapeAdd::WBAnnotationOperationShapeAdd(boost::shared_ptr<WBAnnotationShapeData> added)
    : shape(std::move(added))
{
}

bool WBAnnotationOperationShapeAdd::isWritable() const { return shape->isWritable(); }

picojson::object WBAnnotationOperationShapeAdd::toJson() const
{
    picojson::object json;
    json.emplace("data", picojson::value(shape->toJson()));
    return json;
}

}  // namespace ostra::core::whiteboard
