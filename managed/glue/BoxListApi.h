#pragma once

#include "managed/glue/BoxApi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A copy of a list of core objects, taken at once so that the managed side
   can walk it while the core's own list goes on changing. */
typedef struct qorvwbcli_box_list qorvwbcli_box_list;

QORVWBCLI_API qorvwbcli_status qorvwbcli_box_list_size(const qorvwbcli_box_list* list, int32_t* size);
/* A new box sharing the entry's object. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_box_list_at(const qorvwbcli_box_list* list, int32_t index, qorvwbcli_box** box);
/* Frees the list and its references; null is ignored. */
QORVWBCLI_API void qorvwbcli_box_list_release(qorvwbcli_box_list* list);

#ifdef __cplusplus
}
#endif
