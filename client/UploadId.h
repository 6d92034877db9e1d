#pragma once

#include <string>

namespace ostra::core::whiteboard {

// The ID an upload is listed under until the portal names the document: the
// file name, the seconds since 1970, a number of its own in this process (two
// uploads of one file within a second stay apart) and "*".
std::string temporaryUploadID(const std::string& fileName);

}  // namespace ostra::core::whiteboard
