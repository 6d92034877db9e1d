#pragma once

#include "common/LogManager.h"

#include <string>

namespace ostra::core::utils {

// The one way the core writes a line: the writer runs once with the current
// logger, outside the manager's lock. It never throws.
void log(const LogWriter& writer) noexcept;

void logDebug(const char* message);
void logDebug(const char* format, const std::string& value);
void logDebug(const char* format, unsigned int value);
void logDebug(const char* format, double first, double second);
void logError(const char* message);
void logError(const char* format, const std::string& value);

}  // namespace ostra::core::utils
