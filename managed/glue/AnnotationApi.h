#pragma once

#include "managed/glue/BoxApi.h"
#include "managed/glue/BridgeApi.h"
#include "managed/glue/ConnectionApi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What every annotation box answers (any annotation kind). */
typedef enum qorvwbcli_metric {
    QORVWBCLI_METRIC_WEIGHT = 0,
    QORVWBCLI_METRIC_X = 1,
    QORVWBCLI_METRIC_Y = 2,
    QORVWBCLI_METRIC_WIDTH = 3,
    QORVWBCLI_METRIC_HEIGHT = 4,
} qorvwbcli_metric;

QORVWBCLI_API qorvwbcli_status qorvwbcli_annotation_type(const qorvwbcli_box* box, int32_t* type);
QORVWBCLI_API qorvwbcli_status qorvwbcli_annotation_id(const qorvwbcli_box* box, const char** text, int32_t* size);
QORVWBCLI_API qorvwbcli_status qorvwbcli_annotation_color(const qorvwbcli_box* box, uint32_t* rgba);
QORVWBCLI_API qorvwbcli_status qorvwbcli_annotation_set_color(const qorvwbcli_box* box, uint32_t rgba);
QORVWBCLI_API qorvwbcli_status qorvwbcli_annotation_metric(const qorvwbcli_box* box, int32_t metric, float* value);
QORVWBCLI_API qorvwbcli_status qorvwbcli_annotation_set_weight(const qorvwbcli_box* box, float weight);
QORVWBCLI_API qorvwbcli_status qorvwbcli_annotation_initial_point(const qorvwbcli_box* box, qorvwbcli_point* point);
QORVWBCLI_API qorvwbcli_status qorvwbcli_annotation_push(const qorvwbcli_box* box, qorvwbcli_point point);
QORVWBCLI_API qorvwbcli_status qorvwbcli_annotation_commit(const qorvwbcli_box* box);

/* The wrapper factory's cast: by the type code of an edit-annotation box,
   a new box of the matching interface sharing the object, or null (type 4,
   unknown types, failed casts). An editable text comes as a text box. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_annotation_cast(const qorvwbcli_box* edit, int32_t* type, qorvwbcli_box** typed);

QORVWBCLI_API qorvwbcli_status qorvwbcli_background_path(const qorvwbcli_box* box, const char** text, int32_t* size);
QORVWBCLI_API qorvwbcli_status qorvwbcli_background_set_path(const qorvwbcli_box* box, const char* text, int32_t size);
QORVWBCLI_API qorvwbcli_status qorvwbcli_background_type(const qorvwbcli_box* box, int32_t* type);
QORVWBCLI_API qorvwbcli_status qorvwbcli_background_set_type(const qorvwbcli_box* box, int32_t type);

/* The committed points, valid until the next call on this thread. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_freehand_points(const qorvwbcli_box* box, const qorvwbcli_point** points, int32_t* count);
QORVWBCLI_API qorvwbcli_status qorvwbcli_pointer_current(const qorvwbcli_box* box, qorvwbcli_point* point);
QORVWBCLI_API qorvwbcli_status qorvwbcli_shape_type(const qorvwbcli_box* box, int32_t* type);
QORVWBCLI_API qorvwbcli_status qorvwbcli_text_text(const qorvwbcli_box* box, const char** text, int32_t* size);

/* Editable text: a text box whose object is an editable text. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_editable_text_max_length(const qorvwbcli_box* box, uint32_t* length);
QORVWBCLI_API qorvwbcli_status qorvwbcli_editable_text_set_text(const qorvwbcli_box* box, const char* text, int32_t size);
QORVWBCLI_API qorvwbcli_status qorvwbcli_editable_text_move_delta(const qorvwbcli_box* box, qorvwbcli_point delta);
QORVWBCLI_API qorvwbcli_status qorvwbcli_editable_text_reset_position(const qorvwbcli_box* box);
QORVWBCLI_API qorvwbcli_status qorvwbcli_editable_text_cancel(const qorvwbcli_box* box);

/* Event subscriptions with a point callback object. The handle is taken over
   whatever the outcome; the connection disconnects when released. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_annotation_connect_move(const qorvwbcli_box* box, qorvwbcli_handle callback, qorvwbcli_connection** connection);
QORVWBCLI_API qorvwbcli_status qorvwbcli_freehand_connect_add_point(const qorvwbcli_box* box, qorvwbcli_handle callback, qorvwbcli_connection** connection);
QORVWBCLI_API qorvwbcli_status qorvwbcli_shape_connect_resized(const qorvwbcli_box* box, qorvwbcli_handle callback, qorvwbcli_connection** connection);

#ifdef __cplusplus
}
#endif
