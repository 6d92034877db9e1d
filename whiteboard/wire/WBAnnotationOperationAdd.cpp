#include "whiteboard/wire/WBAnnotationOperationAdd.h"

#include "whiteboard/wire/WireJson.h"

#include <algorithm>
#include <utility>

namespace ostra::core::whiteboard {

WBAnnotationOperationAdd::WBAnnotationOperationAdd(std::vector<boost::shared_ptr<WBiAnnotation>> added)
    : annotations(std::move(added))
{
}

bool WBAnnotationOperationAdd::isWritable() const
{
    return std::all_of(annotations.begin(), annotations.end(),
                       [](const boost::shared_ptr<WBiAnnotation>& a) { return a->isWritable(); });
}

picojson::object WBAnnotationOperationAdd::toJson() const
{
    if (!isWritable()) {
        wire::refuseUnwritable("annotation add operation");
    }
    picojson::array array;
    array.reserve(annotations.size());
    for (const auto& annotation : annotations) {
        array.emplace_back(annotation->toJson());
    }
    picojson::object json;
    json.emplace("data", picojson::value(std::move(array)));
    return json;
}

}  // namespace ostra::core::whiteboard
