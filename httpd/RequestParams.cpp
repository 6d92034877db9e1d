/*
 * Gathers a request's parameters into one ordered list, from the query first and then, for a POST,
 * from the body in the way its Content-Type names. Because find returns the earliest match, a
 * query value hides a body value with the same key. Parsing works on views of the input, but add
 * stores strings of its own, so the result does not depend on the request's buffers.
 */
#include "httpd/RequestParams.h"

#include "httpd/HeaderValue.h"
#include "httpd/PercentDecode.h"

#include <boost/algorithm/string/predicate.hpp>

namespace n7httpd {
namespace {

constexpr std::string_view kCrlf = "\r\n";

// The value of the part's Content-Disposition header, or empty.
std::string_view contentDisposition(std::string_view headers)
{
    while (!headers.empty()) {
        const std::size_t end = headers.find(kCrlf);
        // The last header line has no line break, as addMultipart cuts the headers off before the
        // blank line; end is then npos and substr takes the rest.
        const std::string_view line = headers.substr(0, end);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos &&
            boost::algorithm::iequals(line.substr(0, colon), "content-disposition")) {
            return line.substr(colon + 1);
        }
        if (end == std::string_view::npos) break;
        headers.remove_prefix(end + kCrlf.size());
    }
    return {};
}

}  // namespace

void RequestParams::add(std::string key, std::string value)
{
    entries_.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into entries_, so a later add may invalidate it.
const std::string* RequestParams::find(std::string_view key) const
{
    for (const auto& [name, value] : entries_) {
        if (boost::algorithm::iequals(name, key)) return &value;
    }
    return nullptr;
}

void RequestParams::addUrlEncoded(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find('&');
        const std::string_view pair = text.substr(0, end);
        const std::size_t equals = pair.find('=');
        // Splitting comes before decoding, so escaped separators stay data: "a=1%262&b" gives a
        // the value "1&2" and b an empty one.
        std::string key = percentDecode(pair.substr(0, equals), true);
        if (!key.empty()) {
            add(std::move(key), equals == std::string_view::npos
                                    ? std::string()
                                    : percentDecode(pair.substr(equals + 1), true));
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

void RequestParams::addMultipart(std::string_view body, std::string_view boundary)
{
    // With an empty boundary the delimiter would be a bare "--", which ordinary content can
    // contain.
    if (boundary.empty()) return;
    const std::string delimiter = "--" + std::string(boundary);
    // The line break before a delimiter belongs to the delimiter, so it is not part of the
    // preceding value.
    const std::string separator = std::string(kCrlf) + delimiter;

    // The first delimiter opens the body or follows a preamble line.
    std::size_t pos;
    if (body.substr(0, delimiter.size()) == delimiter) {
        pos = delimiter.size();
    } else {
        pos = body.find(separator);
        if (pos == std::string_view::npos) return;
        pos += separator.size();
    }
    // With boundary "B", an opening "--B" sets pos to 3; the line break there makes the part start
    // at 5, and the next separator ends it. Then pos moves just behind that separator, where "--"
    // ends the loop.
    for (;;) {
        // After a delimiter: "--" closes the body, else the line ends and a part follows.
        if (body.substr(pos, 2) == "--") return;
        const std::size_t lineEnd = body.find(kCrlf, pos);
        if (lineEnd == std::string_view::npos) return;
        const std::size_t partStart = lineEnd + kCrlf.size();
        const std::size_t partEnd = body.find(separator, partStart);
        if (partEnd == std::string_view::npos) return;  // cut off: its value is not whole

        const std::string_view part = body.substr(partStart, partEnd - partStart);
        std::string_view headers;
        std::string_view value;
        if (part.substr(0, kCrlf.size()) == kCrlf) {
            value = part.substr(kCrlf.size());  // a part without headers
        } else {
            const std::size_t headersEnd = part.find("\r\n\r\n");
            // Without a blank line headers stays empty, so the part has no name and is dropped
            // below.
            if (headersEnd != std::string_view::npos) {
                headers = part.substr(0, headersEnd);
                value = part.substr(headersEnd + 4);
            }
        }
        const HeaderValue disposition = parseHeaderValue(contentDisposition(headers));
        const std::string* name = disposition.param("name");
        if (boost::algorithm::iequals(disposition.value, "form-data") && name && !name->empty() &&
            !disposition.param("filename")) {
            add(*name, std::string(value));
        }
        pos = partEnd + separator.size();
    }
}

RequestParams RequestParams::fromRequest(std::string_view query, bool isPost,
                                         std::string_view contentType, std::string_view body)
{
    RequestParams params;
    params.addUrlEncoded(query);
    if (isPost) {
        const HeaderValue type = parseHeaderValue(contentType);
        // The media type is compared without its parameters, so an added charset does not matter;
        // a body of another type adds nothing.
        if (boost::algorithm::iequals(type.value, "application/x-www-form-urlencoded")) {
            params.addUrlEncoded(body);
        } else if (boost::algorithm::iequals(type.value, "multipart/form-data")) {
            if (const std::string* boundary = type.param("boundary")) {
                params.addMultipart(body, *boundary);
            }
        }
    }
    return params;
}

}  // namespace n7httpd
