#include "whiteboard/wire/JsonParse.h"

#include <exception>

namespace ostra::core::whiteboard {

namespace {

// Brackets inside strings do not nest; escapes may hide a quote.
bool nestsWithin(std::string_view text, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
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
