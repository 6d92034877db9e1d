#pragma once

#include "common/WBFloatSize.h"
#include "whiteboard/wire/iPage.h"

#include <optional>

namespace ostra::core::whiteboard {

// The page's size as floats, height first; none for a size that does not fit
// a float, logged as "[caller] Unusable page size : {0}".
std::optional<WBFloatSize> pageSizeOf(const iPage& page, const char* caller);

}  // namespace ostra::core::whiteboard
