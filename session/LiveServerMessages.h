/*
 * Plain value records that carry one pushed event from its reader to the handlers of the session's
 * matching event, which receive it by const reference. They have no behaviour of their own.
 * Numbers and flags have initial values, so a default-constructed record is never indeterminate.
 */
#pragma once

#include "common/KeyString.h"
#include "whiteboard/wire/WBDoublePoint.h"
#include "whiteboard/wire/iAnnotation.h"
#include "whiteboard/wire/iDocument.h"
#include "whiteboard/wire/iPage.h"

#include <cstdint>
#include <string>
#include <vector>

// The records of the events that the live server pushes, as the session
// fires them.
namespace ostra::core::whiteboard::live::server {

using KeyString = ostra::core::utils::key_string;

struct LSNoticeDocumentItem_tag {
    std::string documentID;
    std::string title;
};

struct LSNoticeDocumentMsg_tag {
    KeyString publishedDocumentID;
    std::vector<LSNoticeDocumentItem_tag> documents;
};

// Spelled so.
struct LSSubscribeDcoumentMsg_tag {
    iDocument document;
    bool isPublished = false;
    KeyString publishedPage;
};

struct LSSubscribePageMsg_tag {
    iPage page;
    KeyString pageID;
};

struct LSWillPublishMsg_tag {
    KeyString origin;
    KeyString newDocument;
};

struct LSWillOpenDocumentMsg_tag {
    KeyString origin;
    KeyString newDocument;
};

struct LSPublishDocumentMsg_tag {
    KeyString documentID;
    std::string title;
    KeyString publishedPage;
    std::string publisher;
};

struct LSOpenDocumentMsg_tag {
    KeyString documentID;
    std::string title;
    KeyString publishedPage;
};

struct LSUnpublishDocumentMsg_tag {
    KeyString documentID;
};

struct LSNoticeDocumentCreatedMsg_tag {
    KeyString documentID;
};

struct LSDeleteDocumentMsg_tag {
    KeyString documentID;
};

struct LSNoticeDocumentCreationFailedMsg_tag {
    KeyString documentID;
    std::string reason;
};

struct LSPageAddedMsg_tag {
    KeyString documentID;
    // Only the id of each page is set.
    std::vector<iPage> pages;
};

struct LSPageRemovedMsg_tag {
    KeyString documentID;
    std::vector<KeyString> pages;
};

struct LSPageFocusedMsg_tag {
    KeyString documentID;
    KeyString pageID;
};

// The reader of this record takes the participant's id as a second argument to settle
// isSelfMessage, whereas the edit readers below are handed the finished flag.
struct LSPageTransformedMsg_tag {
    KeyString documentID;
    KeyString pageID;
    double scale = 0;
    WBDoublePoint position;
    std::uint32_t revision = 0;
    // The server's echo of this client's own request.
    bool isSelfMessage = false;
};

// One "editOperation" message becomes one of the three records from here on, by its "data"."type".
// Filling this one takes the annotations' data out of the parsed message, so they cannot be read
// from it a second time.
struct LSEditOpAddMsg_tag {
    bool isSelfMessage = false;
    KeyString documentID;
    KeyString pageID;
    std::vector<iAnnotation> annotations;
};

// Its entries have a type of their own, EditTransformAnnotation, not the iAnnotation that the add
// and remove records use.
struct LSEditOpTransformMsg_tag {
    bool isSelfMessage = false;
    KeyString documentID;
    KeyString pageID;
    std::vector<EditTransformAnnotation> annotations;
};

// Shares its element type with the add record, but the entries only identify what goes: a handler
// must not treat them as full annotations.
struct LSEditOpRemoveMsg_tag {
    bool isSelfMessage = false;
    KeyString documentID;
    KeyString pageID;
    // id, revision and type 5 set.
    std::vector<iAnnotation> annotations;
};

}  // namespace ostra::core::whiteboard::live::server
