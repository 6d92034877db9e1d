/*
 * Declares the C entry points through which wrappers drive a page editor and a viewer canvas. Each
 * call takes a box around the core object, answers a status and hands results back through out
 * pointers. A box for the viewer canvas calls can come from qorvwbcli_page_editor_layer, and the
 * connect calls hand back a connection for the callback they join.
 */
#pragma once

#include "managed/glue/BoxListApi.h"
#include "managed/glue/BridgeApi.h"
#include "managed/glue/ConnectionApi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The five layers of a page. */
typedef enum qorvwbcli_layer {
    /* These numbers cross the boundary as a plain int32_t and are matched one by one in layerOf,
       so a renumbering must reach the wrappers as well. */
    QORVWBCLI_LAYER_CANVAS = 0,
    QORVWBCLI_LAYER_TEMP = 1,
    QORVWBCLI_LAYER_OVERLAY = 2,
    QORVWBCLI_LAYER_OVERLAY_TEMP = 3,
    QORVWBCLI_LAYER_BACKGROUND = 4,
} qorvwbcli_layer;

QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_undo(const qorvwbcli_box* box);
QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_clear_canvas(const qorvwbcli_box* box);
QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_id(const qorvwbcli_box* box, const char** text, int32_t* size);
/* Height comes before width; both are float pointers, so a call with the two swapped still
   compiles. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_size(const qorvwbcli_box* box, float* height, float* width);
QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_scale(const qorvwbcli_box* box, float* scale);
QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_location(const qorvwbcli_box* box, qorvwbcli_point* location);
QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_layer(const qorvwbcli_box* box, int32_t layer, qorvwbcli_box** canvas);
QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_connect_change_scale(const qorvwbcli_box* box, qorvwbcli_handle callback, qorvwbcli_connection** connection);
QORVWBCLI_API qorvwbcli_status qorvwbcli_page_editor_connect_change_transform(const qorvwbcli_box* box, qorvwbcli_handle callback, qorvwbcli_connection** connection);

QORVWBCLI_API qorvwbcli_status qorvwbcli_viewer_canvas_annotations(const qorvwbcli_box* box, qorvwbcli_box_list** list);
QORVWBCLI_API qorvwbcli_status qorvwbcli_viewer_canvas_connect_add_annotation(const qorvwbcli_box* box, qorvwbcli_handle callback, qorvwbcli_connection** connection);
QORVWBCLI_API qorvwbcli_status qorvwbcli_viewer_canvas_connect_remove_annotation(const qorvwbcli_box* box, qorvwbcli_handle callback, qorvwbcli_connection** connection);

#ifdef __cplusplus
}
#endif
