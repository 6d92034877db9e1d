#include "session/portal/ReadPortalPage.h"

#include "whiteboard/wire/DocumentModelReader.h"
#include "whiteboard/wire/JsonRead.h"

namespace ostra::core::whiteboard {

iPage readPortalPage(const picojson::value& page)
{
    iPage result;
    result.id = readString(page, "id");
    result.background = readString(page, "background");
    result.memo = readString(page, "memo");
    result.size = readSize(readMember(page, "size"));
    const auto& annotations = readArray(page, "annotations");
    result.annotations.reserve(annotations.size());
    for (const picojson::value& annotation : annotations) {
        result.annotations.push_back(readAnnotation(annotation));
    }
    return result;
}

}  // namespace ostra::core::whiteboard
