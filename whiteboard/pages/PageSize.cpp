/*
 * Converts both page dimensions through a throwing check and turns a failure into an empty
 * optional.
 */
#include "whiteboard/pages/PageSize.h"

#include "common/Log.h"
#include "whiteboard/wire/CheckedNumber.h"

#include <exception>
#include <string>

namespace ostra::core::whiteboard {

std::optional<WBFloatSize> pageSizeOf(const iPage& page, const char* caller)
{
    try {
        // Braces evaluate in order: a bad height throws before the width is looked at.
        return WBFloatSize{toFiniteFloat(page.size.height, "height"), toFiniteFloat(page.size.width, "width")};
    } catch (const std::exception& e) {
        utils::logError(("[" + std::string(caller) + "] Unusable page size : {0}").c_str(), std::string(e.what()));
        return std::nullopt;
    }
}

}  // namespace ostra::core::whiteboard
