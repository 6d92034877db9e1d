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
    const auto write = [&](spdlog::logger& logger) { logger.log(level, fmt::runtime(format), args...); };
    // One captured reference keeps the writer within std::function's own
    // storage: a written line allocates nothing for it.
    log([&write](const boost::shared_ptr<spdlog::logger>& logger) { write(*logger); });
}

}  // namespace ostra::core::utils
