#pragma once

#include <string>

namespace libqorvwb {

// The live server's address for one conference: the URI, a "/" unless it
// ends in one, the conference ID, then the query that carries the token.
// Conference ID and token are percent-encoded (only unreserved characters
// stay as they are), so neither can change the shape of the URL.
std::string makeLiveServerUrl(const std::string& uri, const std::string& conferenceID,
                              const std::string& token);

// The same address for the log: the token's value is left out.
std::string makeLoggableLiveServerUrl(const std::string& uri, const std::string& conferenceID);

}  // namespace libqorvwb
