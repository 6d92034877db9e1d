#pragma once

#include "session/IWBResponseHandler.h"
#include "session/WBResponseData.h"
#include "session/WBResponseError.h"

#include <functional>
#include <type_traits>

namespace ostra::core::whiteboard {

// Reads the answer into its record D and calls the requester with it, exactly
// once for an answer whose code and description read, whatever its "data";
// a reading failure or an exception of the requester is logged with the
// handler's line and thrown on as WBResponseError.
template <typename D>
class WBResponseHandlerOf : public IWBResponseHandler {
public:
    using Callback = std::function<void(const D&)>;

    // Just the pointer to the failure line is kept, so the text must outlive the handler; the
    // string literals passed by the macro do.
    WBResponseHandlerOf(Callback callback, const char* failureLine)
        : callback_(std::move(callback)), failureLine_(failureLine)
    {
    }

    void response(LiveMessage& message) override
    {
        runReportingFailure(failureLine_, [&] {
            // Only a page's record reads what was taken out of the JSON.
            if constexpr (std::is_constructible_v<D, LiveMessage&>) {
                callback_(D(message));
            } else {
                callback_(D(message.json));
            }
        });
    }
    void noResponse(const std::string& code, const std::string& description) override
    {
        runReportingFailure(failureLine_, [&] { callback_(D(code, description)); });
    }

private:
    // An empty callback throws std::bad_function_call when called, which is reported like a
    // reading failure.
    Callback callback_;
    const char* const failureLine_;
};

// Each handler's failure line names the handler.
#define QORVWB_RESPONSE_HANDLER(Name, Data)                                                        \
    class Name : public WBResponseHandlerOf<Data> {                                                \
    public:                                                                                        \
        explicit Name(Callback callback)                                                           \
            : WBResponseHandlerOf(std::move(callback), "[" #Name "::response] Failed to analyze data") \
        {                                                                                          \
        }                                                                                          \
    }

// The class name becomes part of the log text, here
// "[WBSubscribeDocumentResponseHandler::response] Failed to analyze data", so renaming a handler
// changes its line. A failure under noResponse logs the same text.
QORVWB_RESPONSE_HANDLER(WBSubscribeDocumentResponseHandler, WBSubscribeDocumentData);
QORVWB_RESPONSE_HANDLER(WBSubscribePageResponseHandler, WBSubscribePageData);
QORVWB_RESPONSE_HANDLER(WBPageOperationResponseHandler, WBPageOperationData);
QORVWB_RESPONSE_HANDLER(WBEditOperationResponseHandler, WBEditOperationData);
QORVWB_RESPONSE_HANDLER(WBGetPageIndexDataResponseHandler, WBGetPageIndexData);
QORVWB_RESPONSE_HANDLER(WBGetPageDataResponseHandler, WBGetPageData);
QORVWB_RESPONSE_HANDLER(WBListenToDocumentCreateResponseHandler, WBListenToDocumentCreateData);
QORVWB_RESPONSE_HANDLER(WBOpenDocumentResponseHandler, WBOpenDocumentData);
QORVWB_RESPONSE_HANDLER(WBPublishDocumentResponseHandler, WBPublishDocumentData);
// Spelled so.
QORVWB_RESPONSE_HANDLER(WBUnpublishDosumentResponseHandler, WBUnpublishDocumentData);
QORVWB_RESPONSE_HANDLER(WBOpenSketchbookResponseHandler, WBOpenSketchBookData);
QORVWB_RESPONSE_HANDLER(WBRemoveFromServerResponseHandler, WBRemoveFromServerData);
QORVWB_RESPONSE_HANDLER(WBDeleteDocumentResponseHandler, WBDeleteDocumentData);

#undef QORVWB_RESPONSE_HANDLER

}  // namespace ostra::core::whiteboard
