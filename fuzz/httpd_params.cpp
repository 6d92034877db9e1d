// Request parameters as the listener reads them from a request's query,
// Content-Type and body. Input: the Content-Type line, the query line, then the
// body; the Content-Type line is also taken as a Host header.
#include "httpd/LoopbackHost.h"
#include "httpd/PercentDecode.h"
#include "httpd/RequestParams.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

std::string_view takeLine(std::string_view& input)
{
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view contentType = takeLine(input);
    const std::string_view query = takeLine(input);
    const auto params = n7httpd::RequestParams::fromRequest(query, true, contentType, input);
    for (const char* key :
         {"token", "portal", "entry_method", "default_display_name", "password"}) {
        params.find(key);
    }
    n7httpd::isLoopbackHost(contentType);
    n7httpd::percentDecode(query, false);
    return 0;
}
