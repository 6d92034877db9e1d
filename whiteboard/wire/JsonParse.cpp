#include "whiteboard/wire/JsonParse.h"

#include <exception>

namespace ostra::core::whiteboard {

namespace {

// Brackets inside strings do not nest; escapes may hide a quote. A string is
// skipped in one tight loop: the answer's text is mostly strings.
bool nestsWithin(std::string_view text, int limit)
{
    int depth = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        switch (*p++) {
        case '"':
            while (p != end && *p != '"') {
                // An escape takes the character after it, whatever it is.
                p += (*p == '\\' && p + 1 != end) ? 2 : 1;
            }
            if (p != end) {
                ++p;
            }
            break;
        case '{':
        case '[':
            if (++depth > limit) {
                return false;
            }
            break;
        case '}':
        case ']':
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

}  // namespace

bool parseJson(std::string_view text, picojson::value& out, std::string& error)
{
    error.clear();
    if (!nestsWithin(text, kMaxJsonDepth)) {
        error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        picojson::parse(out, text.begin(), text.end(), &error);
    } catch (const std::exception&) {
        // picojson's own overflow_error carries no text.
        error = "a number beyond the range of a double";
    }
    return error.empty();
}

}  // namespace ostra::core::whiteboard
