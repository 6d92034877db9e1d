#include "transport/winhttp/Availability.h"

#include "common/Version.h"
#include "platform/Module.h"

#include <initializer_list>

namespace ostra::core::network::utilities::winHTTP {

bool isWinHttpWebSocketAvailable()
{
    if (!utils::isWindows81OrGreater()) {
        return false;
    }
    const auto module = platform::GetModuleHandleW(u"winhttp.dll");
    if (!module) {
        return false;
    }
    for (const char* name : {"WinHttpWebSocketCompleteUpgrade", "WinHttpWebSocketReceive", "WinHttpWebSocketSend",
                             "WinHttpWebSocketClose", "WinHttpWebSocketQueryCloseStatus"}) {
        if (!platform::GetProcAddress(module, name)) {
            return false;
        }
    }
    return true;
}

}  // namespace ostra::core::network::utilities::winHTTP
