#pragma once

#include "session/LiveServerMessages.h"
#include "whiteboard/wire/LiveMessage.h"

#include <picojson.h>

#include <string>

// Readers of the live server's events into their records. Each takes the
// whole message and throws std::runtime_error at the first member that is
// missing or of the wrong type; nothing partial is returned.
namespace ostra::core::whiteboard::live::server {

// Whether the message is the server's echo of this participant's own
// request; its top-level "from" must be a string.
bool isSelfMessage(const picojson::value& message, const std::string& participantID);

LSNoticeDocumentMsg_tag readNoticeDocumentList(const picojson::value& message);
LSSubscribeDcoumentMsg_tag readSubscribeDocument(const picojson::value& message);
// Takes the page's annotations out of the message.
LSSubscribePageMsg_tag readSubscribePage(ostra::core::whiteboard::LiveMessage& message);
LSWillPublishMsg_tag readWillPublish(const picojson::value& message);
LSWillOpenDocumentMsg_tag readWillOpenDocument(const picojson::value& message);
LSPublishDocumentMsg_tag readPublishDocument(const picojson::value& message);
LSOpenDocumentMsg_tag readOpenDocument(const picojson::value& message);
LSUnpublishDocumentMsg_tag readUnpublishDocument(const picojson::value& message);
LSNoticeDocumentCreatedMsg_tag readNoticeDocumentCreated(const picojson::value& message);
LSNoticeDocumentCreationFailedMsg_tag readNoticeDocumentCreationFailed(const picojson::value& message);
LSDeleteDocumentMsg_tag readDeleteDocument(const picojson::value& message);
LSPageAddedMsg_tag readPageAdded(const picojson::value& message);
LSPageRemovedMsg_tag readPageRemoved(const picojson::value& message);
LSPageFocusedMsg_tag readPageFocused(const picojson::value& message);
LSPageTransformedMsg_tag readPageTransformed(const picojson::value& message,
                                             const std::string& participantID);

// An "editOperation" names its kind in "data"."type"; the three kinds that
// the session fires are read by the readers below (isSelfMessage first).
const std::string& readEditOperationType(const picojson::value& message);
// Takes the annotations' data out of the message.
LSEditOpAddMsg_tag readEditOpAdd(picojson::value& message, bool isSelf);
LSEditOpTransformMsg_tag readEditOpTransform(const picojson::value& message, bool isSelf);
LSEditOpRemoveMsg_tag readEditOpRemove(const picojson::value& message, bool isSelf);

// The reason of "closeFromClient" and the token of "Ping".
const std::string& readCloseReason(const picojson::value& message);
const std::string& readPingToken(const picojson::value& message);

}  // namespace ostra::core::whiteboard::live::server
