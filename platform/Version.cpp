#include "common/Version.h"

namespace ostra::core::utils {

// No VerifyVersionInfoW here: the WinHTTP transport and the portal's
// any-authentication proxy mode are never chosen.
bool isWindows81OrGreater()
{
    return false;
}

}  // namespace ostra::core::utils
