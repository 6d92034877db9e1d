#pragma once

#include "common/Log.h"

#include <spdlog/logger.h>

namespace ostra::core::utils {

// One line at the given level, its format in fmt's positional syntax. A line
// below the level is refused before anything is built.
template <typename... Args>
void logLine(spdlog::level::level_enum level, const char* format, const Args&... args)
{
    if (!LogManager::accepts(level)) {
        return;
    }
    log([&](const boost::shared_ptr<spdlog::logger>& logger) {
        logger->log(level, fmt::runtime(format), args...);
    });
}

}  // namespace ostra::core::utils
