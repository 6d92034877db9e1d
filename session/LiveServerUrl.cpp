#include "session/LiveServerUrl.h"

#include "session/Redaction.h"

#include <curl/curl.h>

#include <memory>
#include <new>

namespace libqorvwb {

namespace {

// libcurl keeps exactly the unreserved characters of RFC 3986.
std::string percentEncode(const std::string& text)
{
    const std::unique_ptr<char, decltype(&curl_free)> encoded(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
    if (!encoded) {
        throw std::bad_alloc();
    }
    return encoded.get();
}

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
