/*
 * Carries added annotations of mixed kinds by handing the check and the writing to each
 * annotation, so it needs no knowledge of the kinds.
 */
#include "whiteboard/wire/WBAnnotationOperationAdd.h"

#include <algorithm>
#include <utility>

namespace ostra::core::whiteboard {

WBAnnotationOperationAdd::WBAnnotationOperationAdd(std::vector<boost::shared_ptr<WBiAnnotation>> added)
    : annotations(std::move(added))
{
}

bool WBAnnotationOperationAdd::isWritable() const
{
    // No pointer may be null, as each is dereferenced here and in writeData. One unwritable
    // annotation makes the whole operation unwritable.
    return std::all_of(annotations.begin(), annotations.end(),
                       [](const boost::shared_ptr<WBiAnnotation>& a) { return a->isWritable(); });
}

picojson::object WBAnnotationOperationAdd::toJson() const { return parsedJson("annotation add operation"); }

void WBAnnotationOperationAdd::writeData(wire::JsonText& json) const
{
    json.beginArray();
    for (const auto& annotation : annotations) {
        annotation->writeJson(json);
    }
    json.endArray();
}

}  // namespace ostra::core::whiteboard
