/*
 * Splits a header value at its semicolons into a main value and name/value pairs. parseHeaderValue
 * moves one position through the text and hands quoted values to readQuoted, which advances that
 * same position past the closing quote. The main value and the names are views into the caller's
 * text, so that text must outlive the result; parameter values are copies.
 */
#include "httpd/HeaderValue.h"

#include <boost/algorithm/string/predicate.hpp>

namespace n7httpd {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// From just after the opening quote; stops after the closing quote or at the end.
std::string readQuoted(std::string_view text, std::size_t& pos)
{
    std::string value;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c == '"') break;
        // A backslash makes the next character literal, so an escaped quote does not end the
        // value; as the very last character it is kept itself.
        if (c == '\\' && pos < text.size()) {
            value.push_back(text[pos++]);
        } else {
            value.push_back(c);
        }
    }
    return value;
}

}  // namespace

const std::string* HeaderValue::param(std::string_view name) const
{
    for (const auto& [key, value] : params) {
        if (boost::algorithm::iequals(key, name)) return &value;
    }
    return nullptr;
}

HeaderValue parseHeaderValue(std::string_view text)
{
    HeaderValue parsed;
    std::size_t pos = text.find(';');
    parsed.value = trim(text.substr(0, pos));
    while (pos < text.size()) {
        ++pos;  // the ';'
        const std::size_t nameEnd = text.find_first_of("=;", pos);
        const std::string_view name = trim(text.substr(pos, nameEnd - pos));
        if (nameEnd == std::string_view::npos || text[nameEnd] == ';') {
            pos = nameEnd;
            continue;  // a parameter without value carries nothing we read
        }
        pos = nameEnd + 1;
        while (pos < text.size() && isSpace(text[pos])) ++pos;
        std::string value;
        if (pos < text.size() && text[pos] == '"') {
            ++pos;
            value = readQuoted(text, pos);
            // Text between the closing quote and the next semicolon is skipped; semicolons inside
            // the quotes are already consumed, so name="a;b" gives a;b.
            pos = text.find(';', pos);
        } else {
            const std::size_t valueEnd = text.find(';', pos);
            value = std::string(trim(text.substr(pos, valueEnd - pos)));
            pos = valueEnd;
        }
        if (!name.empty()) parsed.params.emplace_back(name, std::move(value));
    }
    return parsed;
}

}  // namespace n7httpd
