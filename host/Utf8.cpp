/*
 * Decodes one UTF-8 sequence and checks its form and range; a result of length 0 stands for
 * failure.
 */
#include "Utf8.h"

namespace host {

Utf8Sequence decodeUtf8(const std::string& text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return {lead, 1};
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) {
        return {};
    }
    // Keeps the payload bits of the lead byte: for length 3 the mask is 0x0F, so 0xE2 gives 2.
    unsigned int code = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return {};
        }
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Indexed by length; C0 80 decodes to 0, below 0x80, and is refused.
    static const unsigned int lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < lowest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {};
    }
    return {code, length};
}

}  // namespace host
