#pragma once

#include "managed/glue/Api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Which core interface a box holds a shared pointer of. */
typedef enum qorvwbcli_box_kind {
    QORVWBCLI_BOX_EDIT_ANNOTATION = 1,
    QORVWBCLI_BOX_BACKGROUND_ANNOTATION = 2,
    QORVWBCLI_BOX_FREEHAND_ANNOTATION = 3,
    QORVWBCLI_BOX_POINTER_ANNOTATION = 4,
    QORVWBCLI_BOX_SHAPE_TOOL_ANNOTATION = 5,
    QORVWBCLI_BOX_TEXT_ANNOTATION = 6,
    QORVWBCLI_BOX_DOCUMENT_EDITOR = 7,
    QORVWBCLI_BOX_PAGE_EDITOR = 8,
    QORVWBCLI_BOX_VIEWER_CANVAS = 9,
    /* The client and its document items. */
    QORVWBCLI_BOX_WHITEBOARD_CLIENT = 20,
    QORVWBCLI_BOX_EVENT_SINK = 21,
    QORVWBCLI_BOX_HOT_DOCUMENT_ITEM = 22,
    QORVWBCLI_BOX_HOT_THUMBNAIL = 23,
    QORVWBCLI_BOX_COLD_DOCUMENT_ITEM = 24,
    QORVWBCLI_BOX_COLD_THUMBNAIL = 25,
} qorvwbcli_box_kind;

typedef struct qorvwbcli_box qorvwbcli_box;

QORVWBCLI_API qorvwbcli_status qorvwbcli_box_new_empty(int32_t kind, qorvwbcli_box** box);
/* Moves the source's pointer into the target (releasing the target's old
   reference); the source is left empty. Both must be of one kind. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_box_assign(qorvwbcli_box* target, qorvwbcli_box* source);
/* A new box sharing the object of the given one (which a callback may only
   lend for its duration). */
QORVWBCLI_API qorvwbcli_status qorvwbcli_box_share(const qorvwbcli_box* box, qorvwbcli_box** copy);
QORVWBCLI_API qorvwbcli_status qorvwbcli_box_kind_of(const qorvwbcli_box* box, int32_t* kind);
QORVWBCLI_API qorvwbcli_status qorvwbcli_box_is_set(const qorvwbcli_box* box, int32_t* isSet);
/* Releases the held reference and frees the box; null is ignored. */
QORVWBCLI_API void qorvwbcli_box_release(qorvwbcli_box* box);

#ifdef __cplusplus
}
#endif
