// Portal answers read by every action, as the user-interface thread does:
// whatever the portal sends, the caller gets a record and nothing escapes.
#include "session/portal/PortalCompletion.h"
#include "session/portal/ReadPortalPage.h"
#include "session/portal/WBPortalActions.h"
#include "whiteboard/wire/DocumentModelReader.h"
#include "whiteboard/wire/JsonParse.h"
#include "whiteboard/wire/JsonRead.h"

#include <picojson.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Parses the fuzzer's bytes once and gives the same answer and result code to three portal actions
// in turn: the document list, the document data and the upload. Each action is paired with a
// lambda that copies what the action holds into the record meant for its caller. No try block
// stands here, so an exception that gets out of completeAction ends the run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ostra::core::whiteboard;
    using namespace ostra::core::whiteboard::portal::server;
    picojson::value answer;
    std::string error;
    // Text that does not parse still goes on to the actions, marked as a parse failure, so their
    // error path is run as well as the good one.
    const N7ClientHttpResult_tag result =
        parseJson(std::string_view(reinterpret_cast<const char*>(data), size), answer, error)
            ? N7_HTTP_OK
            : N7_HTTP_RESPONSE_PARSE_NG;

    WBActionGetPersonalDocumentList list("t", "c");
    libqorvwb::completeAction<PSGetPersonalDocumentList_tag>(
        "list", list, answer, result,
        [&](PSGetPersonalDocumentList_tag& record) { record.documents = list.documents; });

    WBActionGetDocumentData document("t", "c", "d");
    libqorvwb::completeAction<PSGetDocumentData_tag>("data", document, answer, result,
                                                     [&](PSGetDocumentData_tag& record) {
                                                         // The readers run inside the lambda, so what they
                                                         // throw on a malformed body comes up through
                                                         // completeAction.
                                                         const auto& body = readObject(document.data);
                                                         record.document = readDocument(readObject(body, "document"));
                                                         for (const auto& page : readArray(body, "pages")) {
                                                             record.pages.push_back(readPortalPage(page));
                                                         }
                                                     });

    WBActionAddDocument upload("t", "c", "f");
    libqorvwb::completeAction<PSAddDocument_tag>("upload", upload, answer, result, [&](PSAddDocument_tag& record) {
        record.documentID = upload.documentID;
        record.title = upload.title;
    });
    return 0;
}
