#pragma once

#include "common/Log.h"

#include <spdlog/logger.h>

namespace libqorvwb {

// One formatted line at the given level.
template <typename... Args>
void logLine(spdlog::level::level_enum level, const char* format, const Args&... args)
{
    ostra::core::utils::log([&](const boost::shared_ptr<spdlog::logger>& logger) {
        logger->log(level, fmt::runtime(format), args...);
    });
}

}  // namespace libqorvwb
