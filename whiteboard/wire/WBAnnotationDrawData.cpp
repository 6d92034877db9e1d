#include "whiteboard/wire/WBAnnotationDrawData.h"

#include "whiteboard/wire/WireJson.h"

#include <algorithm>
#include <utility>

namespace ostra::core::whiteboard {

WBAnnotationDrawData::WBAnnotationDrawData(WBAnnotationDataType_tag dataType, std::string annotationId,
                                           std::vector<WBDoublePoint> drawnPoints)
    : WBiAnnotation(dataType, std::move(annotationId)), points(std::move(drawnPoints))
{
}

bool WBAnnotationDrawData::isWritable() const
{
    return WBiAnnotation::isWritable() &&
           std::all_of(points.begin(), points.end(), [](const WBDoublePoint& p) { return wire::isFinite(p); });
}

picojson::object WBAnnotationDrawData::toJson() const
{
    if (!isWritable()) {
        wire::refuseUnwritable("drawing");
    }
    picojson::array array;
    array.reserve(points.size());
    for (const WBDoublePoint& p : points) {
        array.push_back(wire::point(p));
    }
    picojson::object data;
    data.emplace("points", picojson::value(std::move(array)));
    return toJsonWith(std::move(data));
}

}  // namespace ostra::core::whiteboard
