#include "session/WBResponseData.h"

#include "session/JsonAccess.h"
#include "session/WBResponseError.h"
#include "whiteboard/wire/DocumentModelReader.h"

#include <fmt/format.h>

namespace ostra::core::whiteboard {

using libqorvwb::memberOf;
using libqorvwb::numberAt;
using libqorvwb::objectAt;
using libqorvwb::stringAt;

WBResponseData::WBResponseData(const picojson::value& message)
{
    runReportingFailure("[WBResponseData] Failed to analyze data", [&] {
        // printf's "%.17g", but independent of the process locale.
        code = fmt::format("{:.17g}", numberAt(message, "code"));
        description = stringAt(message, "description");
    });
}

WBResponseData::WBResponseData(std::string code, std::string description)
    : code(std::move(code)), description(std::move(description))
{
}

WBSubscribeDocumentData::WBSubscribeDocumentData(const picojson::value& message)
    : WBResponseData(message)
{
    runReportingFailure("[WBSubscribeDocumentData] Failed to analyze data", [&] {
        const auto& data = objectAt(message, "data");
        const auto& documentJson = objectAt(data, "document");
        isPublished = stringAt(data, "isPublished") == "true";
        publishedPage = stringAt(data, "publishedPage");
        document = readDocument(documentJson);
    });
}

WBSubscribePageData::WBSubscribePageData(const picojson::value& message) : WBResponseData(message)
{
    runReportingFailure("[WBSubscribePageData] Failed to analyze data", [&] { page = readPage(message); });
}

WBGetPageData::WBGetPageData(const picojson::value& message) : WBResponseData(message)
{
    runReportingFailure("[WBGetPageData] Failed to analyze data", [&] { page = readPage(message); });
}

WBGetPageIndexData::WBGetPageIndexData(const picojson::value& message) : WBResponseData(message)
{
    runReportingFailure("[WBGetPageIndexData] Failed to analyze data",
                        [&] { document = readDocument(memberOf(message, "data")); });
}

WBOpenDocumentData::WBOpenDocumentData(const picojson::value& message) : WBResponseData(message)
{
    runReportingFailure("[WBOpenDocumentData] Failed to analyze data", [&] {
        const auto& data = objectAt(message, "data");
        newDocument = stringAt(data, "new");
        origin = stringAt(data, "origin");
    });
}

WBRemoveFromServerData::WBRemoveFromServerData(const picojson::value& message)
    : WBResponseData(message)
{
    // No line of its own: the handler's line reports it.
    reason = stringAt(objectAt(message, "data"), "reason");
}

}  // namespace ostra::core::whiteboard
