/*
 * Turns decimal text into a 32-bit revision, or nothing when the text is empty, signed, too large
 * or followed by other characters.
 */
#include "whiteboard/wire/RevisionText.h"

#include <charconv>

namespace ostra::core::whiteboard {

std::optional<std::uint32_t> readRevisionText(const std::string& text)
{
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return std::nullopt;
    }
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // 4294967296 sets error; 12a reads as 12 but stops before the a.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace ostra::core::whiteboard
