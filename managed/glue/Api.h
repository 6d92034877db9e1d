#pragma once

/* The plain C interface that libqorvwb-cli calls through P/Invoke. Every entry
   point answers a status and never lets an exception out; strings cross as
   UTF-8 with a length, core objects as boxes holding their shared pointer. */

#include <stdint.h>

#if defined(QORVWBCLI_BUILDING)
#define QORVWBCLI_API __attribute__((visibility("default")))
#else
#define QORVWBCLI_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef enum qorvwbcli_status {
    QORVWBCLI_OK = 0,
    QORVWBCLI_NULL_ARGUMENT = 1,
    /* The box was made for another interface than the call needs. */
    QORVWBCLI_WRONG_KIND = 2,
    /* The box holds nothing (made empty, or its pointer moved out). */
    QORVWBCLI_EMPTY_BOX = 3,
    /* The core threw; qorvwbcli_last_error tells what. */
    QORVWBCLI_CORE_ERROR = 4,
    QORVWBCLI_UNKNOWN_ERROR = 5,
} qorvwbcli_status;

typedef struct qorvwbcli_point {
    float x;
    float y;
} qorvwbcli_point;

/* The message of the last failed call on this thread, valid until the next
   call on it. */
QORVWBCLI_API void qorvwbcli_last_error(const char** text, int32_t* size);

#ifdef __cplusplus
}
#endif
