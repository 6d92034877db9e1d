#pragma once

#include <cstddef>
#include <string>

namespace host {

struct Utf8Sequence {
    unsigned int code = 0;
    std::size_t length = 0;  // 0: the bytes there are no valid UTF-8
};

// The UTF-8 sequence that starts at byte i of text (i < text.size()):
// overlong forms, surrogates and values past U+10FFFF are no valid sequence.
Utf8Sequence decodeUtf8(const std::string& text, std::size_t i);

}  // namespace host
