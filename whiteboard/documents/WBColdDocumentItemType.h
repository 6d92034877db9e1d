#pragma once

// What a personal document list entry is; documents are the only kind made.
enum WBColdDocumentItemType_tag : int {
    WB_COLD_DOCUMENT_ITEM_TYPE_DOCUMENT = 0,
};
