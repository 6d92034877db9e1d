#pragma once

#include "whiteboard/wire/iAnnotation.h"

#include <picojson.h>

#include <string>
#include <string_view>
#include <vector>

namespace ostra::core::whiteboard {

// One message of the live server as the session parsed it. The annotations
// of a page that it carries (the array "annotations" of the object "data" of
// the message object) are read with readAnnotation while the text is parsed
// and taken out of the value, so that a page of many annotations never stands
// whole as a tree: `pageAnnotations` holds them in order. From the first that
// does not read, the rest stay in the value's array, for its reader to fail
// on as it would have.
struct LiveMessage {
    picojson::value json;
    std::vector<iAnnotation> pageAnnotations;
};

// parseJson, taking a page's annotations as it goes (defined beside it, in
// JsonParse.cpp, whose parse context it shares).
bool parseLiveMessage(std::string_view text, LiveMessage& out, std::string& error);

}  // namespace ostra::core::whiteboard
