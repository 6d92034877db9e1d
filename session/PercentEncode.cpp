#include "session/PercentEncode.h"

#include <curl/curl.h>

#include <memory>
#include <new>

namespace libqorvwb {

std::string percentEncode(const std::string& text)
{
    // libcurl keeps exactly the unreserved characters of RFC 3986.
    const std::unique_ptr<char, decltype(&curl_free)> encoded(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
    if (!encoded) {
        throw std::bad_alloc();
    }
    return encoded.get();
}

}  // namespace libqorvwb
