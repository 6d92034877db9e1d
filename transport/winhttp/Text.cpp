#include "transport/winhttp/Text.h"

#include "platform/CodePage.h"

#include <boost/system/system_error.hpp>

namespace ostra::core::network::utilities::winHTTP {

std::u16string toWide(const std::string& text)
{
    constexpr int kNoUnicodeTranslation = 1113;
    auto wide = platform::multiByteToWideChar(platform::CODE_PAGE_UTF8, text);
    if (!wide) {
        throw boost::system::system_error(kNoUnicodeTranslation, boost::system::system_category());
    }
    return std::move(*wide);
}

}  // namespace ostra::core::network::utilities::winHTTP
