#pragma once

namespace ostra::core::whiteboard {

// The "type" of an annotation on the wire, and the kind in its ID.
enum WBAnnotationDataType_tag {
    WB_ANNOTATION_DATA_TYPE_DRAW = 0,
    WB_ANNOTATION_DATA_TYPE_SHAPE = 1,
    WB_ANNOTATION_DATA_TYPE_TEXT = 2,
};

}  // namespace ostra::core::whiteboard
