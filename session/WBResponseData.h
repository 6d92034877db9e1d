#pragma once

#include "whiteboard/wire/LiveMessage.h"
#include "whiteboard/wire/iDocument.h"
#include "whiteboard/wire/iPage.h"

#include <picojson.h>

#include <string>

namespace ostra::core::whiteboard {

// What the live server answered to one request, read from the whole
// "RESPONSE" message. Success is exactly code "200"; any other code is a
// reason passed on unchanged. A code or description that does not read
// throws WBResponseError after its line; a missing or unreadable "data"
// leaves the record's own fields empty (logged unless a failure code came
// without one).
class WBResponseData {
public:
    explicit WBResponseData(const picojson::value& message);
    // An answer that never came (see IWBResponseHandler::noResponse).
    WBResponseData(std::string code, std::string description);
    virtual ~WBResponseData() = default;

    std::string code;
    std::string description;
    // False when the session made the record because no answer could come:
    // the server may then hold the request or not. A code that the server
    // sent, "600" too, is its answer.
    bool answered = true;
};

class WBSubscribeDocumentData : public WBResponseData {
public:
    explicit WBSubscribeDocumentData(const picojson::value& message);
    using WBResponseData::WBResponseData;

    bool isPublished = false;
    std::string publishedPage;
    iDocument document;
};

class WBSubscribePageData : public WBResponseData {
public:
    // Takes the page's annotations out of the message.
    explicit WBSubscribePageData(LiveMessage& message);
    using WBResponseData::WBResponseData;

    iPage page;
};

class WBGetPageData : public WBResponseData {
public:
    // Takes the page's annotations out of the message.
    explicit WBGetPageData(LiveMessage& message);
    using WBResponseData::WBResponseData;

    iPage page;
};

class WBGetPageIndexData : public WBResponseData {
public:
    explicit WBGetPageIndexData(const picojson::value& message);
    using WBResponseData::WBResponseData;

    iDocument document;
};

class WBOpenDocumentData : public WBResponseData {
public:
    explicit WBOpenDocumentData(const picojson::value& message);
    using WBResponseData::WBResponseData;

    std::string newDocument;
    std::string origin;
};

class WBRemoveFromServerData : public WBResponseData {
public:
    explicit WBRemoveFromServerData(const picojson::value& message);
    using WBResponseData::WBResponseData;

    std::string reason;
};

// Answers that carry nothing beyond code and description.
class WBPageOperationData : public WBResponseData {
public:
    using WBResponseData::WBResponseData;
};
class WBEditOperationData : public WBResponseData {
public:
    using WBResponseData::WBResponseData;
};
class WBListenToDocumentCreateData : public WBResponseData {
public:
    using WBResponseData::WBResponseData;
};
class WBPublishDocumentData : public WBResponseData {
public:
    using WBResponseData::WBResponseData;
};
class WBUnpublishDocumentData : public WBResponseData {
public:
    using WBResponseData::WBResponseData;
};
class WBOpenSketchBookData : public WBResponseData {
public:
    using WBResponseData::WBResponseData;
};
class WBDeleteDocumentData : public WBResponseData {
public:
    using WBResponseData::WBResponseData;
};

}  // namespace ostra::core::whiteboard
