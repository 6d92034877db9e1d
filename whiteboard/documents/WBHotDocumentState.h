#pragma once

#include <cstdint>

// A conference document's state as the front end shows it.
enum WBHotDocumentState_tag : std::int32_t {
    WB_HOT_DOCUMENT_STATE_UNKNOWN = 0,    // an item without a document
    WB_HOT_DOCUMENT_STATE_UPLOADING = 1,  // this participant's upload in progress
    WB_HOT_DOCUMENT_STATE_STANDBY = 2,
    WB_HOT_DOCUMENT_STATE_PUBLISH = 3,    // the one the conference shows
};
