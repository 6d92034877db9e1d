#pragma once

#include "whiteboard/wire/WBAnnotationDataType.h"

namespace ostra::core::whiteboard {

// The kind of an annotation: the number that starts its ID and, for the first
// three, its "type" on the wire. A pointer never travels as an annotation
// object, so it has no wire type.
enum AnnotationKind : int {
    ANNOTATION_KIND_DRAWING = WB_ANNOTATION_DATA_TYPE_DRAW,
    ANNOTATION_KIND_SHAPE = WB_ANNOTATION_DATA_TYPE_SHAPE,
    ANNOTATION_KIND_TEXT = WB_ANNOTATION_DATA_TYPE_TEXT,
    ANNOTATION_KIND_POINTER = 3,
};

}  // namespace ostra::core::whiteboard
