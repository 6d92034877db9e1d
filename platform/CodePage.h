#pragma once

#include <optional>
#include <string>
#include <string_view>

// Stand-in for MultiByteToWideChar / WideCharToMultiByte. Wide strings are
// UTF-16 as on the original platform; the ANSI code page is UTF-8 here.
namespace ostra::core::platform {

enum CodePage : unsigned {
    CODE_PAGE_ANSI = 0,     // CP_ACP
    CODE_PAGE_UTF8 = 65001  // CP_UTF8
};

// Both answer nothing for an unknown code page or for input that is not
// valid in its encoding (the strict MB_ERR_INVALID_CHARS behaviour).
std::optional<std::u16string> multiByteToWideChar(unsigned codePage, std::string_view text);
std::optional<std::string> wideCharToMultiByte(unsigned codePage, std::u16string_view text);

}  // namespace ostra::core::platform
