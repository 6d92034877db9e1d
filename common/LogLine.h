#pragma once

#include "common/Log.h"

#include <spdlog/logger.h>

namespace ostra::core::utils {

// One line at the given level, its format in fmt's positional syntax.
template <typename... Args>
void logLine(spdlog::level::level_enum level, const char* format, const Args&... args)
{
    log([&](const boost::shared_ptr<spdlog::logger>& logger) {
        logger->log(level, fmt::runtime(format), args...);
    });
}

}  // namespace ostra::core::utils
