#pragma once

#include "whiteboard/wire/LiveMessage.h"
#include "whiteboard/wire/WBDoublePoint.h"
#include "whiteboard/wire/WBDoubleSize.h"
#include "whiteboard/wire/iAnnotation.h"
#include "whiteboard/wire/iDocument.h"
#include "whiteboard/wire/iPage.h"

#include <picojson.h>

#include <vector>

// Readers of documents, pages and annotations as the live server and the
// portal send them. Each throws std::runtime_error at the first member that is
// missing or of the wrong JSON type, and refuses coordinates that are not
// finite; nothing partial is returned and nothing is logged (callers do).
namespace ostra::core::whiteboard {

// "x" and "y": both numbers, or both number texts.
WBDoublePoint readPoint(const picojson::value& json);
// "w" and "h" when both are present, else "width" and "height"; as readPoint.
WBDoubleSize readSize(const picojson::value& json);
iAnnotation readAnnotation(const picojson::value& json);
// The array member "annotations", each element read with readAnnotation.
std::vector<iAnnotation> readAnnotations(const picojson::value& json);
// The page is the member "data" of the given message or object.
iPage readPage(const picojson::value& json);
// The same from a message that is the caller's to give up: each
// annotation's "data" is moved out of it, not copied. What the message holds
// afterwards is unspecified.
iAnnotation readAnnotation(picojson::value&& json);
iPage readPage(picojson::value&& json);
// The page of a message as the session parsed it: the annotations taken while
// it was parsed, then those left in it, as readPage reads the whole message.
iPage readPage(LiveMessage&& message);
iDocument readDocument(const picojson::value& json);

}  // namespace ostra::core::whiteboard
