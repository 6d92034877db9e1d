#include "common/Log.h"

#include <spdlog/logger.h>

namespace ostra::core::utils {

void log(const LogWriter& writer) noexcept
{
    try {
        LogManager::instance().withCurrentLogger(writer);
    } catch (...) {
        // A line that cannot be written is not worth failing the caller for.
    }
}

void logDebug(const char* message)
{
    log([message](const boost::shared_ptr<spdlog::logger>& logger) { logger->debug(message); });
}

void logDebug(const char* format, const std::string& value)
{
    log([format, &value](const boost::shared_ptr<spdlog::logger>& logger) {
        logger->debug(fmt::runtime(format), value);
    });
}

void logDebug(const char* format, unsigned int value)
{
    log([format, value](const boost::shared_ptr<spdlog::logger>& logger) {
        logger->debug(fmt::runtime(format), value);
    });
}

void logDebug(const char* format, double first, double second)
{
    log([format, first, second](const boost::shared_ptr<spdlog::logger>& logger) {
        logger->debug(fmt::runtime(format), first, second);
    });
}

void logError(const char* message)
{
    log([message](const boost::shared_ptr<spdlog::logger>& logger) { logger->error(message); });
}

void logError(const char* format, const std::string& value)
{
    log([format, &value](const boost::shared_ptr<spdlog::logger>& logger) {
        logger->error(fmt::runtime(format), value);
    });
}

}  // namespace ostra::core::utils
