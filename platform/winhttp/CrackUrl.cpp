/*
 * Splits an http or https URL into scheme, port, host, path and the rest without copying text. The
 * results are pointers and lengths into the caller's string, which must therefore outlive them.
 * They gather in a local UrlComponents and reach the caller after the last check, so a failure
 * sets the last error and leaves the output untouched.
 */
#include "platform/winhttp/Handles.h"

#include <algorithm>
#include <string>

namespace ostra::core::platform::winhttp {
namespace {

// The prefix must be given in lower case, since only the text's letters A to Z are folded.
bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char16_t c = text[i];
        const char16_t lower = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
        if (lower != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool fail(std::uint32_t error)
{
    setLastError(error);
    return false;
}

}  // namespace

bool WinHttpCrackUrl(const char16_t* url, std::uint32_t length, std::uint32_t flags, UrlComponents* components)
{
    if (!url || !components || flags != 0) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    const std::u16string_view text = length == 0 ? std::u16string_view(url) : std::u16string_view(url, length);
    UrlComponents parts;
    std::size_t at;
    if (startsWithNoCase(text, u"http://")) {
        parts.scheme = INTERNET_SCHEME_HTTP;
        parts.port = 80;
        at = 7;
    } else if (startsWithNoCase(text, u"https://")) {
        parts.scheme = INTERNET_SCHEME_HTTPS;
        parts.port = 443;
        at = 8;
    } else {
        return fail(text.find(u"://") == std::u16string_view::npos ? ERROR_WINHTTP_INVALID_URL
                                                                    : ERROR_WINHTTP_UNRECOGNIZED_SCHEME);
    }
    const std::size_t authorityEnd = std::min(text.find_first_of(u"/?#", at), text.size());
    std::u16string_view authority = text.substr(at, authorityEnd - at);
    if (authority.find(u'@') != std::u16string_view::npos) {
        return fail(ERROR_WINHTTP_INVALID_URL);  // no user information here
    }
    std::size_t hostEnd = authority.size();
    std::size_t hostBegin = 0;
    // Brackets enclose an IPv6 address and are left out of the host: [::1]:81 gives hostBegin 1
    // and hostEnd 4.
    if (!authority.empty() && authority[0] == u'[') {
        const auto close = authority.find(u']');
        if (close == std::u16string_view::npos) {
            return fail(ERROR_WINHTTP_INVALID_URL);
        }
        hostBegin = 1;
        hostEnd = close;
    }
    // After a bracketed host the search starts at the closing bracket, so the colons inside the
    // address are not taken for the port's.
    const auto colon = authority.find(u':', hostBegin == 1 ? hostEnd : 0);
    if (hostBegin == 0 && colon != std::u16string_view::npos) {
        hostEnd = colon;
    }
    if (colon != std::u16string_view::npos) {
        const auto digits = authority.substr(colon + 1);
        // Five digits keep the sum at 99999 or below, so it cannot overflow before the range
        // check.
        if (digits.empty() || digits.size() > 5) {
            return fail(ERROR_WINHTTP_INVALID_URL);
        }
        unsigned long port = 0;
        for (char16_t c : digits) {
            if (c < u'0' || c > u'9') {
                return fail(ERROR_WINHTTP_INVALID_URL);
            }
            port = port * 10 + (c - u'0');
        }
        if (port == 0 || port > 65535) {
            return fail(ERROR_WINHTTP_INVALID_URL);
        }
        parts.port = static_cast<std::uint16_t>(port);
    } else if (hostBegin == 1 && hostEnd + 1 != authority.size()) {
        // No port follows, yet something stands behind the bracket, as in [::1]x.
        return fail(ERROR_WINHTTP_INVALID_URL);
    }
    if (hostEnd <= hostBegin) {
        return fail(ERROR_WINHTTP_INVALID_URL);
    }
    parts.hostName = url + at + hostBegin;
    parts.hostNameLength = static_cast<std::uint32_t>(hostEnd - hostBegin);
    // The extra part keeps its leading mark: /x?q gives a path of length 2 and an extra part of
    // length 2.
    const std::size_t extraBegin = std::min(text.find_first_of(u"?#", authorityEnd), text.size());
    parts.urlPath = url + authorityEnd;
    parts.urlPathLength = static_cast<std::uint32_t>(extraBegin - authorityEnd);
    parts.extraInfo = url + extraBegin;
    parts.extraInfoLength = static_cast<std::uint32_t>(text.size() - extraBegin);
    for (char16_t c : text) {
        if (c <= u' ' || c == 0x7f) {
            return fail(ERROR_WINHTTP_INVALID_URL);
        }
    }
    *components = parts;
    return true;
}

}  // namespace ostra::core::platform::winhttp
