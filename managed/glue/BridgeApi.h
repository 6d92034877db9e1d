#pragma once

#include "managed/glue/Api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A strong handle of the managed runtime to a managed callback object. */
typedef intptr_t qorvwbcli_handle;

/* The managed side's one static function per call signature; each finds the
   callback object by its handle, and catches everything itself. */
typedef void (*qorvwbcli_free_handle_fn)(qorvwbcli_handle handle);
typedef void (*qorvwbcli_point_callback_fn)(qorvwbcli_handle handle, qorvwbcli_point point);

typedef struct qorvwbcli_bridge_functions {
    qorvwbcli_free_handle_fn freeHandle;
    qorvwbcli_point_callback_fn point;
} qorvwbcli_bridge_functions;

/* Called once by the managed side before it hands over any callback object. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_bridge_register(const qorvwbcli_bridge_functions* functions);

#ifdef __cplusplus
}
#endif
