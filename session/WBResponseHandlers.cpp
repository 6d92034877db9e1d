/*
 * Turns an answer, or the code and description that stand in for one, into a record and passes it
 * to the stored callback. Building the record and calling back form one piece of work for
 * runReportingFailure, so a failure in either is reported with the same line.
 */
#include "session/WBResponseHandlers.h"

#include "session/WBResponseError.h"

namespace ostra::core::whiteboard {

template <typename D, const char* FailureLine>
void WBResponseHandlerOf<D, FailureLine>::response(const picojson::value& message)
{
    // If the record's constructor throws, the callback is not reached. The record lives until the
    // callback returns, so a requester that needs it longer has to copy it.
    runReportingFailure(FailureLine, [&] {
        const D record(message);
        callback_(record);
    });
}

template <typename D, const char* FailureLine>
void WBResponseHandlerOf<D, FailureLine>::noResponse(const std::string& code,
                                                     const std::string& description)
{
    runReportingFailure(FailureLine, [&] {
        const D record(code, description);
        callback_(record);
    });
}

// Each instantiation pairs a record type with its failure line. The line is a template argument,
// which has to be a named array with static storage, as C++ does not accept a string literal
// there.
template class WBResponseHandlerOf<WBSubscribeDocumentData, response_lines::subscribeDocument>;
template class WBResponseHandlerOf<WBSubscribePageData, response_lines::subscribePage>;
template class WBResponseHandlerOf<WBPageOperationData, response_lines::pageOperation>;
template class WBResponseHandlerOf<WBEditOperationData, response_lines::editOperation>;
template class WBResponseHandlerOf<WBGetPageIndexData, response_lines::getPageIndexData>;
template class WBResponseHandlerOf<WBGetPageData, response_lines::getPageData>;
template class WBResponseHandlerOf<WBListenToDocumentCreateData, response_lines::listenToDocumentCreate>;
template class WBResponseHandlerOf<WBOpenDocumentData, response_lines::openDocument>;
template class WBResponseHandlerOf<WBPublishDocumentData, response_lines::publishDocument>;
template class WBResponseHandlerOf<WBUnpublishDocumentData, response_lines::unpublishDocument>;
template class WBResponseHandlerOf<WBOpenSketchBookData, response_lines::openSketchBook>;
template class WBResponseHandlerOf<WBRemoveFromServerData, response_lines::removeFromServer>;
template class WBResponseHandlerOf<WBDeleteDocumentData, response_lines::deleteDocument>;

}  // namespace ostra::core::whiteboard
