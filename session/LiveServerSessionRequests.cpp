/*
 * Sends the session's requests to the live server. Each public method tests that the session is
 * READY, builds the request with its data and passes it to sendRequest, which has the registry
 * number and send it under stateLock_. The return value only tells whether the request went out;
 * the server's answer reaches the handler later, by way of rcvResponseMessage. Page and edit
 * operations take a longer path: their type and payload are checked first, and the payload is
 * written directly into the outgoing text.
 */
#include "session/LiveServerSession.h"

#include "common/Log.h"
#include "session/JsonMembers.h"
#include "session/LiveServerEnvelope.h"

#include <boost/system/system_error.hpp>

namespace libqorvwb {

using namespace ostra::core::whiteboard;
namespace wire = ostra::core::whiteboard::wire;
using ostra::core::utils::logDebug;
using ostra::core::utils::logError;

namespace {

picojson::value pageData(const WBDocumentPageObject_tag& page)
{
    picojson::object data;
    data.insert(makeDocumentIDMember(page.documentID.str()));
    data.insert(makeStringMember("pageID", page.pageID.str()));
    return picojson::value(std::move(data));
}

// Names a document at a given revision and adds the session token; publishDocument and
// openDocument both send this form through sendDocumentRevision.
picojson::value revisionData(const WBDocumentRevisionObject_tag& document, const std::string& token)
{
    picojson::object data;
    data.insert(makeDocumentIDMember(document.documentID.str()));
    data.insert(makeTokenMember(token));
    data.insert(makeRevisionMember(document.revision));
    return picojson::value(std::move(data));
}

// documentID, pageID and type of a page or edit operation, with its payload,
// which `payload` writes straight into the text, under "data".
template <typename Operation>
DataWriter operationData(const Operation& operation, const char* type, DataWriter payload)
{
    picojson::object data;
    data.insert(makeDocumentIDMember(operation.documentID.str()));
    data.insert(makeStringMember("pageID", operation.pageID.str()));
    data.insert(makeStringMember("type", type));
    // The short members are moved into the writer, which owns them. The payload writer built by
    // pageOperation and editOperation refers to the caller's operation, however, so the whole
    // writer may only run while that call lasts and must not be stored.
    return [data = std::move(data), payload = std::move(payload)](wire::JsonText& json) {
        json.objectWith(data, "data", payload);
    };
}

// The operation's wire type, or nullptr when it must not be sent: a type
// without a wire name, or a payload that JSON cannot carry (refused before
// any JSON is built, so nothing is left waiting for an answer).
template <typename Operation>
const char* sendableType(const Operation& operation, const char* event)
{
    // The pointer is tested before isWritable is called on it. A type without a wire name or an
    // operation without data is refused silently; only an unwritable payload is logged. JSON has
    // no form for NaN or infinity, for example.
    const char* type = wireNameOf(operation.type);
    if (type == nullptr || !operation.data) {
        return nullptr;
    }
    if (!operation.data->isWritable()) {
        logError("{0} refused: a number that JSON cannot carry.", std::string(event));
        return nullptr;
    }
    return type;
}

}  // namespace

// Only READY (3) counts. CONNECTED (2) is not enough, as the first document list is still to come.
bool LiveServerSession::isReady() const { return state() == LIVE_SESSION_STATE_READY; }

// Expects the caller to have tested isReady, because registry_ is used without a null test. A
// boost system_error from sending is logged and becomes false; other exceptions reach the caller.
// True means that the request was handed over without such an error, not that the server accepted
// it.
bool LiveServerSession::sendRequest(picojson::object request, const ResponseHandler& handler,
                                    const char* successLine, const DataWriter& data)
{
    try {
        // Numbered and sent under the lock that a connect holds, so that a
        // request never goes out on one connection numbered by another's registry.
        const std::lock_guard<std::recursive_mutex> lock(stateLock_);
        registry_->sendRequest(connection_, std::move(request), handler, data);
    } catch (const boost::system::system_error& error) {
        logError("error : {0}", std::string(error.what()));
        return false;
    }
    // The lock is already released here. A null successLine keeps the log quiet, which
    // editOperation uses.
    if (successLine != nullptr) {
        logDebug(successLine);
    }
    return true;
}

bool LiveServerSession::getPageData(const WBDocumentPageObject_tag& page, const ResponseHandler& handler)
{
    return isReady()
           && sendRequest(withData(requestTo("getPageData", ""), pageData(page)), handler, "getPageData Send Success!");
}

bool LiveServerSession::subscribeDocument(const std::string& documentID, const ResponseHandler& handler)
{
    // The data is the bare document ID as a string, not an object with an ID member as in
    // getPageIndexData. The difference is part of the message format, so the two forms cannot be
    // swapped.
    return isReady()
           && sendRequest(withData(requestTo("subscribeDocument", "server"), picojson::value(documentID)), handler,
                          "subscribeDocument Send Success!");
}

bool LiveServerSession::publishDocument(const WBDocumentRevisionObject_tag& document, const ResponseHandler& handler)
{
    return isReady() && sendDocumentRevision("publishDocument", document, handler, "publishDocument Send Success!");
}

bool LiveServerSession::openDocument(const WBDocumentRevisionObject_tag& document, const ResponseHandler& handler)
{
    return isReady() && sendDocumentRevision("openDocument", document, handler, "openDocument Send Success!");
}

// Leaves the isReady test to its two callers, which short-circuit before coming here.
bool LiveServerSession::sendDocumentRevision(const char* event, const WBDocumentRevisionObject_tag& document,
                                             const ResponseHandler& handler, const char* successLine)
{
    return sendRequest(withData(requestTo(event, ""), revisionData(document, token())), handler, successLine);
}

bool LiveServerSession::unpublishDocument(const std::string& documentID, const ResponseHandler& handler)
{
    return isReady()
           && sendRequest(withData(requestTo("unpublishDocument", ""), picojson::value(documentID)), handler,
                          "unpublishDocument Send Success!");
}

bool LiveServerSession::listenToDocumentCreate(const std::string& documentID, const ResponseHandler& handler)
{
    return isReady()
           && sendRequest(withData(requestTo("listenToDocumentCreate", ""), picojson::value(documentID)), handler,
                          "listenToDocumentCreate Send Success!");
}

bool LiveServerSession::openSketchBook(const ResponseHandler& handler)
{
    // Spelled so.
    return isReady() && sendRequest(requestTo("openSketchBook", ""), handler, "openSketchbook Send Success!");
}

bool LiveServerSession::getPageIndexData(const std::string& documentID, const ResponseHandler& handler)
{
    if (!isReady()) {
        return false;
    }
    picojson::object data;
    data.insert(makeDocumentIDMember(documentID));
    // The readiness test stands apart from this line only because the data object is built in
    // between; the effect is that of the "isReady() &&" form used elsewhere.
    return sendRequest(withData(requestOf("getPageIndexData"), picojson::value(std::move(data))), handler,
                       "getPageIndexData Send Success!");
}

bool LiveServerSession::deleteDocument(const std::string& documentID, const ResponseHandler& handler)
{
    return isReady()
           && sendRequest(withData(requestOf("deleteDocument"), picojson::value(documentID)), handler,
                          "deleteDocument Send Success!");
}

bool LiveServerSession::removeFromServer(const ResponseHandler& handler)
{
    // Sends an empty object as data rather than no data, unlike openSketchBook, which sets none.
    return isReady()
           && sendRequest(withData(requestOf("removeFromServer"), picojson::value(picojson::object())), handler,
                          "removeFromServer Send Success!");
}

bool LiveServerSession::subscribePage(const WBDocumentPageObject_tag& page, const ResponseHandler& handler)
{
    return isReady()
           && sendRequest(withData(requestTo("subscribePage", "server"), pageData(page)), handler,
                          "subscribePage Send Success!");
}

// The checks run in a fixed order: readiness, then sendableType, then use of the payload. A
// refused operation returns false before sendRequest is reached, so its handler is never
// registered.
bool LiveServerSession::pageOperation(const WBPageOperationObject_tag& operation, const ResponseHandler& handler)
{
    if (!isReady()) {
        return false;
    }
    const char* type = sendableType(operation, "pageOperation");
    if (type == nullptr) {
        return false;
    }
    // A non-null type implies that operation.data is set, which is what allows this dereference.
    // The lambda below captures the payload by reference, so the operation has to outlive the call
    // to sendRequest.
    const auto& payload = *operation.data;
    return sendRequest(requestTo("pageOperation", "server"), handler, "pageOperation Send Success!",
                       operationData(operation, type, [&](wire::JsonText& json) { payload.writeJson(json); }));
}

bool LiveServerSession::editOperation(const WBEditOperationObject_tag& operation, const ResponseHandler& handler)
{
    if (!isReady()) {
        return false;
    }
    const char* type = sendableType(operation, "editOperation");
    if (type == nullptr) {
        return false;
    }
    const auto& payload = *operation.data;
    // Differs from pageOperation in two ways: the payload is written with writeData instead of
    // writeJson, and there is no success line, so a stream of edits does not fill the log.
    return sendRequest(requestTo("editOperation", "server"), handler, nullptr,
                       operationData(operation, type, [&](wire::JsonText& json) { payload.writeData(json); }));
}

}  // namespace libqorvwb
