/*
 * Builds the live server's URL from one shared prefix, ending it with either the encoded token or
 * a redaction mark for the log.
 */
#include "session/LiveServerUrl.h"

#include "session/PercentEncode.h"
#include "session/Redaction.h"

namespace libqorvwb {

namespace {

// For "x" and "a b" this gives "x/a%20b/?mode=WB&token=". It must end with the token's key, since
// both callers append the value.
std::string queryPrefix(const std::string& uri, const std::string& conferenceID)
{
    std::string url = uri;
    if (url.empty() || url.back() != '/') {
        url += '/';
    }
    url += percentEncode(conferenceID);
    url += "/?mode=WB&token=";
    return url;
}

}  // namespace

std::string makeLiveServerUrl(const std::string& uri, const std::string& conferenceID,
                              const std::string& token)
{
    return queryPrefix(uri, conferenceID) + percentEncode(token);
}

std::string makeLoggableLiveServerUrl(const std::string& uri, const std::string& conferenceID)
{
    return queryPrefix(uri, conferenceID) + kRedacted;
}

}  // namespace libqorvwb
