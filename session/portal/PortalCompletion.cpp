/*
 * Reduces the possible endings of a portal request to a status, a description and a yes or no.
 * Transport and parse failures are given fixed statuses here, while an answer that could be read
 * keeps the portal's own.
 */
#include "session/portal/PortalCompletion.h"

#include "common/Log.h"

#include <spdlog/fmt/fmt.h>

namespace libqorvwb {

using ostra::core::utils::logDebug;
using ostra::core::utils::logError;

namespace {

constexpr const char* kParseFailed = "Response Parse Failed.(HTTP Message NG)";

void logNamed(const char* name, const char* what)
{
    logError(fmt::format("{0} {1}", name, what).c_str());
}

}  // namespace

bool readOutcome(const char* name, WBWebAPIsObject& action, const picojson::value& answer,
                 N7ClientHttpResult_tag result, std::string& status, std::string& description)
{
    if (result == N7_HTTP_REQUEST_SEND_NG) {
        status = "400";
        description = "Request Send Failed.";
        logNamed(name, "N7_HTTP_REQUEST_SEND_NG");
        return false;
    }
    // Every remaining result other than N7_HTTP_OK is treated as a parse failure.
    if (result != N7_HTTP_OK) {
        status = "506";
        description = kParseFailed;
        logNamed(name, "N7_HTTP_RESPONSE_PARSE_NG");
        return false;
    }
    // This must run before the action's fields are read, as they are taken from this answer. JSON
    // that does not fit the action ends as "600", unlike the "506" for a body that was not JSON.
    action.setResponse(answer);
    if (!action.parsed) {
        reportUnreadable(name, status, description);
        return false;
    }
    status = action.status;
    description = action.description;
    // Both conditions must hold: "OK" with status "201" returns false, with "201" passed on to the
    // caller.
    if (action.result == "OK" && action.status == "200") {
        return true;
    }
    logNamed(name, "return NG");
    logError("  result : {0}", action.result);
    logError("  status : {0}", action.status);
    return false;
}

void reportSuccess(const char* name)
{
    logDebug(fmt::format("{0} Returned Data Success.", name).c_str());
}

void reportUnreadable(const char* name, std::string& status, std::string& description)
{
    // completeAction also comes here when reading the payload throws, so a status of "200" set
    // earlier is replaced by "600".
    status = "600";
    description = kParseFailed;
    logNamed(name, "Parse NG");
}

}  // namespace libqorvwb
