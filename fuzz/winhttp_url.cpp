// URLs as the WinHTTP transport takes them: converted, rewritten, cracked.
// Whatever comes, either a connection (never connected) or an exception.
#include "platform/winhttp/WinHttp.h"
#include "transport/winhttp/WebSocketClientCore.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace winHTTP = ostra::core::network::utilities::winHTTP;
    static const auto core = winHTTP::WebSocketClientCore::createOverLayer({});
    const std::string url(reinterpret_cast<const char*>(data), size);
    try {
        core->createConnection(url);
    } catch (const std::exception&) {
    }
    return 0;
}
