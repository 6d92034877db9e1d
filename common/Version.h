#pragma once

namespace ostra::core::utils {

// True when the running system is Windows 8.1 or later.
bool isWindows81OrGreater();

}  // namespace ostra::core::utils
