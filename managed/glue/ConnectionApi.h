#pragma once

#include "managed/glue/Api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A slot that a wrapper connected to a core event. */
typedef struct qorvwbcli_connection qorvwbcli_connection;

/* For a slot that calls the managed side on every point of a stroke: while
   quiet, the slot stays connected but makes no call. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_connection_set_quiet(qorvwbcli_connection* connection, int32_t quiet);

/* Disconnects the slot and frees the connection; null is ignored. */
QORVWBCLI_API void qorvwbcli_connection_release(qorvwbcli_connection* connection);

#ifdef __cplusplus
}
#endif
