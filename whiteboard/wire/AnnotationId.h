#pragma once

#include <string>

namespace ostra::core::whiteboard {

// A new annotation ID: the kind in decimal, "_", then 32 upper-case hex digits
// (the MD5 digest of a random UUID's text). Others read the kind back from the
// first character. Kinds: 0 freehand stroke, 1 shape, 2 text, 3 pointer.
std::string makeAnnotationId(int kind);

// The kind an ID names with its "<digit>_" prefix, or -1 when it has none.
int annotationKindOf(const std::string& id);

}  // namespace ostra::core::whiteboard
