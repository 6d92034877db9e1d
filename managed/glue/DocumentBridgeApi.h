#pragma once

#include "managed/glue/BoxApi.h"
#include "managed/glue/BridgeApi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Strings and records that a callback lends for its duration only. */
typedef struct qorvwbcli_text {
    const char* text;
    int32_t size;
} qorvwbcli_text;

typedef struct qorvwbcli_page_summary {
    qorvwbcli_text id;
    qorvwbcli_text content;
    qorvwbcli_text contentType;
    float height;
    float width;
} qorvwbcli_page_summary;

typedef struct qorvwbcli_subscribed_document {
    int32_t isPublished;
    qorvwbcli_text publishedPage;
    const qorvwbcli_page_summary* pageSummaries;
    int32_t count;
} qorvwbcli_subscribed_document;

/* The call signatures of the document, page and canvas events. A box passed
   in is lent: the managed side shares it (qorvwbcli_box_share) to keep it. */
typedef void (*qorvwbcli_box_callback_fn)(qorvwbcli_handle handle, const qorvwbcli_box* box);
typedef void (*qorvwbcli_box_count_callback_fn)(qorvwbcli_handle handle, const qorvwbcli_box* box, uint32_t count);
typedef void (*qorvwbcli_float_callback_fn)(qorvwbcli_handle handle, float value);
typedef void (*qorvwbcli_int_callback_fn)(qorvwbcli_handle handle, int32_t value);
typedef void (*qorvwbcli_subscribed_callback_fn)(qorvwbcli_handle handle, const qorvwbcli_subscribed_document* data);
typedef void (*qorvwbcli_text_list_callback_fn)(qorvwbcli_handle handle, qorvwbcli_text text,
                                                 const qorvwbcli_text* texts, int32_t count);

typedef struct qorvwbcli_document_bridge_functions {
    qorvwbcli_box_callback_fn box;
    qorvwbcli_box_count_callback_fn boxCount;
    qorvwbcli_float_callback_fn floatValue;
    qorvwbcli_int_callback_fn intValue;
    qorvwbcli_subscribed_callback_fn subscribed;
    qorvwbcli_text_list_callback_fn textList;
} qorvwbcli_document_bridge_functions;

/* Called once by the managed side before it hands over a callback object of
   these signatures. */
QORVWBCLI_API qorvwbcli_status qorvwbcli_document_bridge_register(const qorvwbcli_document_bridge_functions* functions);

#ifdef __cplusplus
}
#endif
