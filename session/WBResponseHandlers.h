#pragma once

#include "session/IWBResponseHandler.h"
#include "session/WBResponseData.h"

#include <functional>

namespace ostra::core::whiteboard {

// Reads the answer into its record D and calls the requester with it, exactly
// once for an answer that reads; a reading failure or an exception of the
// requester is logged with the handler's line and thrown on as WBResponseError.
template <typename D, const char* FailureLine>
class WBResponseHandlerOf : public IWBResponseHandler {
public:
    using Callback = std::function<void(const D&)>;

    explicit WBResponseHandlerOf(Callback callback) : callback_(std::move(callback)) {}

    void response(const picojson::value& message) override;
    void noResponse(const std::string& code, const std::string& description) override;

private:
    Callback callback_;
};

namespace response_lines {
inline constexpr char subscribeDocument[] = "[WBSubscribeDocumentResponseHandler::response] Failed to analyze data";
inline constexpr char subscribePage[] = "[WBSubscribePageResponseHandler::response] Failed to analyze data";
inline constexpr char pageOperation[] = "[WBPageOperationResponseHandler::response] Failed to analyze data";
inline constexpr char editOperation[] = "[WBEditOperationResponseHandler::response] Failed to analyze data";
inline constexpr char getPageIndexData[] = "[WBGetPageIndexDataResponseHandler::response] Failed to analyze data";
inline constexpr char getPageData[] = "[WBGetPageDataResponseHandler::response] Failed to analyze data";
inline constexpr char listenToDocumentCreate[] = "[WBListenToDocumentCreateResponseHandler::response] Failed to analyze data";
inline constexpr char openDocument[] = "[WBOpenDocumentResponseHandler::response] Failed to analyze data";
inline constexpr char publishDocument[] = "[WBPublishDocumentResponseHandler::response] Failed to analyze data";
inline constexpr char unpublishDocument[] = "[WBUnpublishDosumentResponseHandler::response] Failed to analyze data";
inline constexpr char openSketchBook[] = "[WBOpenSketchbookResponseHandler::response] Failed to analyze data";
inline constexpr char removeFromServer[] = "[WBRemoveFromServerResponseHandler::response] Failed to analyze data";
inline constexpr char deleteDocument[] = "[WBDeleteDocumentResponseHandler::response] Failed to analyze data";
}  // namespace response_lines

#define QORVWB_RESPONSE_HANDLER(Name, Data, line)                              \
    class Name : public WBResponseHandlerOf<Data, response_lines::line> {      \
    public:                                                                    \
        using WBResponseHandlerOf::WBResponseHandlerOf;                        \
    }

QORVWB_RESPONSE_HANDLER(WBSubscribeDocumentResponseHandler, WBSubscribeDocumentData, subscribeDocument);
QORVWB_RESPONSE_HANDLER(WBSubscribePageResponseHandler, WBSubscribePageData, subscribePage);
QORVWB_RESPONSE_HANDLER(WBPageOperationResponseHandler, WBPageOperationData, pageOperation);
QORVWB_RESPONSE_HANDLER(WBEditOperationResponseHandler, WBEditOperationData, editOperation);
QORVWB_RESPONSE_HANDLER(WBGetPageIndexDataResponseHandler, WBGetPageIndexData, getPageIndexData);
QORVWB_RESPONSE_HANDLER(WBGetPageDataResponseHandler, WBGetPageData, getPageData);
QORVWB_RESPONSE_HANDLER(WBListenToDocumentCreateResponseHandler, WBListenToDocumentCreateData, listenToDocumentCreate);
QORVWB_RESPONSE_HANDLER(WBOpenDocumentResponseHandler, WBOpenDocumentData, openDocument);
QORVWB_RESPONSE_HANDLER(WBPublishDocumentResponseHandler, WBPublishDocumentData, publishDocument);
// Spelled so.
QORVWB_RESPONSE_HANDLER(WBUnpublishDosumentResponseHandler, WBUnpublishDocumentData, unpublishDocument);
QORVWB_RESPONSE_HANDLER(WBOpenSketchbookResponseHandler, WBOpenSketchBookData, openSketchBook);
QORVWB_RESPONSE_HANDLER(WBRemoveFromServerResponseHandler, WBRemoveFromServerData, removeFromServer);
QORVWB_RESPONSE_HANDLER(WBDeleteDocumentResponseHandler, WBDeleteDocumentData, deleteDocument);

#undef QORVWB_RESPONSE_HANDLER

}  // namespace ostra::core::whiteboard
