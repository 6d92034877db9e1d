#pragma once

#include "managed/glue/BoxApi.h"
#include "managed/glue/BridgeApi.h"
#include "managed/glue/ConnectionApi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What a document item answers for the list wrappers' items. */
typedef enum qorvwbcli_item_text_kind {
    QORVWBCLI_ITEM_DOCUMENT_ID = 0,
    QORVWBCLI_ITEM_TITLE = 1,
    QORVWBCLI_ITEM_OWNER = 2,
} qorvwbcli_item_text_kind;

/* A hot or a cold item box. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_item_text(const qorvwbcli_box* item, int32_t which, const char** text,
                                                  int32_t* size);
QORVWBCLI_API qorvwbcli_status qorvwbcli_hot_item_state(const qorvwbcli_box* item, int32_t* state);
QORVWBCLI_API qorvwbcli_status qorvwbcli_hot_item_connect_state(const qorvwbcli_box* item, qorvwbcli_handle callback,
                                                               qorvwbcli_connection** connection);
QORVWBCLI_API qorvwbcli_status qorvwbcli_cold_item_flags(const qorvwbcli_box* item, int32_t* isOwner,
                                                        int32_t* isPublic, uint32_t* timestamp, int32_t* type);

/* A new thumbnail of the item in a box (left empty when the item has none
   or, for a cold item, is not a document); when there is one the callback
   object is subscribed to its result and the fetch starts. The handle is
   taken over whatever the outcome. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_hot_item_thumbnail(const qorvwbcli_box* item, qorvwbcli_handle callback,
                                                           qorvwbcli_box** thumbnail);
QORVWBCLI_API qorvwbcli_status qorvwbcli_cold_item_thumbnail(const qorvwbcli_box* item, qorvwbcli_handle callback,
                                                            qorvwbcli_box** thumbnail);
/* A cold thumbnail that the front end holds: fetch again. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_cold_thumbnail_get(const qorvwbcli_box* thumbnail);

#ifdef __cplusplus
}
#endif
