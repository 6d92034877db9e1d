#pragma once

#include "managed/glue/BoxApi.h"
#include "managed/glue/BridgeApi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The managed side's static functions for the client, its host services and
   the document items. Boxes and texts that they are given belong to the glue
   and are valid during the call only: the managed side shares or copies
   them. Each catches everything itself. */
typedef void (*qorvwbcli_none_callback_fn)(qorvwbcli_handle handle);
typedef void (*qorvwbcli_flag_callback_fn)(qorvwbcli_handle handle, int32_t value);
typedef void (*qorvwbcli_text_callback_fn)(qorvwbcli_handle handle, const char* text, int32_t size);
typedef void (*qorvwbcli_text_pair_callback_fn)(qorvwbcli_handle handle, const char* first, int32_t firstSize,
                                               const char* second, int32_t secondSize);
typedef void (*qorvwbcli_upload_callback_fn)(qorvwbcli_handle handle, const char* documentID, int32_t idSize,
                                            const char* title, int32_t titleSize, int32_t success,
                                            const char* reason, int32_t reasonSize);
/* A document list: its item boxes in order, and for the creation failure the
   reason and title; for the cold list the success flag in value. */
typedef void (*qorvwbcli_list_callback_fn)(qorvwbcli_handle handle, qorvwbcli_box* const* items, int32_t count,
                                          int32_t value, const char* first, int32_t firstSize, const char* second,
                                          int32_t secondSize);
/* A box (possibly empty) with a flag: a thumbnail's page editor and its
   success, or a shared document's editor. */
typedef void (*qorvwbcli_box_callback_fn)(qorvwbcli_handle handle, qorvwbcli_box* box, int32_t value,
                                         const char* text, int32_t size);
/* The core's hand-over to the user-interface thread: run the action with
   qorvwbcli_action_run there before returning. */
typedef void (*qorvwbcli_dispatch_fn)(qorvwbcli_handle handle, const void* action);
/* The host's download; the completion belongs to the managed side from here
   on, which runs it with qorvwbcli_completion_run and frees it with
   qorvwbcli_completion_release. */
typedef void (*qorvwbcli_download_fn)(qorvwbcli_handle handle, const char* url, int32_t urlSize, const char* dir,
                                     int32_t dirSize, void* completion);

typedef struct qorvwbcli_client_bridge_functions {
    qorvwbcli_none_callback_fn none;
    qorvwbcli_flag_callback_fn flag;
    qorvwbcli_text_callback_fn text;
    qorvwbcli_text_pair_callback_fn textPair;
    qorvwbcli_upload_callback_fn upload;
    qorvwbcli_list_callback_fn list;
    qorvwbcli_box_callback_fn box;
    qorvwbcli_dispatch_fn dispatch;
    qorvwbcli_download_fn download;
} qorvwbcli_client_bridge_functions;

QORVWBCLI_API qorvwbcli_status qorvwbcli_client_bridge_register(const qorvwbcli_client_bridge_functions* functions);

QORVWBCLI_API qorvwbcli_status qorvwbcli_action_run(const void* action);
QORVWBCLI_API qorvwbcli_status qorvwbcli_completion_run(void* completion, const char* path, int32_t size);
QORVWBCLI_API void qorvwbcli_completion_release(void* completion);

#ifdef __cplusplus
}
#endif
