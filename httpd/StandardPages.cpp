/*
 * Builds a small HTML page from a status code, its standard reason phrase and one sentence that
 * explanation picks. The path is the only free text in the page, and it is escaped before it is
 * inserted.
 */
#include "httpd/StandardPages.h"

namespace n7httpd {
namespace {

namespace http = boost::beast::http;

std::string htmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // Each input character is handled once, so the ampersands added here are not escaped again;
    // "a<b" grows from three characters to six.
    for (char c : text) {
        switch (c) {
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '&':
                escaped += "&amp;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped.push_back(c);
        }
    }
    return escaped;
}

std::string explanation(http::status status, std::string_view path)
{
    switch (status) {
        case http::status::bad_request:
            return "Your browser sent a request that this server could not understand.";
        case http::status::forbidden:
            return "This server answers only requests addressed to this machine's loopback.";
        case http::status::not_found:
            return "The requested URL " + htmlEscaped(path) + " was not found on this server.";
        case http::status::payload_too_large:
            return "The request body is larger than this server accepts.";
        // Takes 500 and every status not listed above; the title and heading still show the status
        // that was passed in.
        default:
            return "The server encountered an internal error.";
    }
}

}  // namespace

std::string standardPage(http::status status, std::string_view path)
{
    const std::string code = std::to_string(static_cast<unsigned>(status));
    // For 404 the phrase is "Not Found", which makes the title "404 Not Found" and the heading
    // "Not Found".
    const std::string reason(http::obsolete_reason(status));
    return "<html><head>\n<title>" + code + " " + reason + "</title>\n</head><body>\n<h1>" +
           reason + "</h1>\n<p>" + explanation(status, path) + "</p>\n</body></html>\n";
}

}  // namespace n7httpd
