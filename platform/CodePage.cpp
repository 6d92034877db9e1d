/*
 * Converts between UTF-8 and UTF-16 for callers that name a Windows code page. Both public
 * functions go through one template, which checks the code page first and turns a conversion error
 * into an empty optional.
 */
#include "platform/CodePage.h"

#include <boost/locale/encoding_utf.hpp>

namespace ostra::core::platform {

namespace {

bool isKnown(unsigned codePage)
{
    return codePage == CODE_PAGE_ANSI || codePage == CODE_PAGE_UTF8;
}

template <typename To, typename From>
std::optional<std::basic_string<To>> convert(unsigned codePage, std::basic_string_view<From> text)
{
    if (!isKnown(codePage)) {
        return std::nullopt;
    }
    try {
        // With stop Boost throws at the first invalid sequence; its default would skip the
        // sequence and return a shortened text.
        return boost::locale::conv::utf_to_utf<To>(text.data(), text.data() + text.size(),
                                                   boost::locale::conv::stop);
    } catch (const boost::locale::conv::conversion_error&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::u16string> multiByteToWideChar(unsigned codePage, std::string_view text)
{
    return convert<char16_t>(codePage, text);
}

std::optional<std::string> wideCharToMultiByte(unsigned codePage, std::u16string_view text)
{
    return convert<char>(codePage, text);
}

}  // namespace ostra::core::platform
