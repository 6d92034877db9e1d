#pragma once

#include "whiteboard/wire/AnnotationKind.h"

#include <string>

namespace ostra::core::whiteboard {

// A new annotation ID: the kind in decimal, "_", then 32 upper-case hex digits
// (the MD5 digest of a random UUID's text). Others read the kind back from the
// first character. The tools use the kinds of AnnotationKind.
std::string makeAnnotationId(int kind);

// The kind an ID names with its "<digit>_" prefix (an AnnotationKind for the
// IDs of this system), or -1 when it has none.
int annotationKindOf(const std::string& id);

}  // namespace ostra::core::whiteboard
