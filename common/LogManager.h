#pragma once

#include "common/WhiteboardLogLevel.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace spdlog {
class logger;
}

namespace ostra::core::utils {

using LogWriter = std::function<void(boost::shared_ptr<spdlog::logger>)>;

// The process-wide owner of the core's current logger: a sinkless default
// logger, or the rotating file logger while file logging is on.
class LogManager {
public:
    // The one instance. It is built on first use and never destroyed, so that
    // detached threads can still log while the process exits.
    static LogManager& instance();

    void setOutputLogLevel(whiteboard::WhiteboardLogLevel_tag level);
    bool startFileLogging(const char* logFileBasePath, unsigned int maxLogFileSize,
                          unsigned int maxLogFileCount);
    void stopFileLogging();
    void withCurrentLogger(const LogWriter& writer);

    // Whether the current logger writes a line of this level: one atomic
    // read, no lock, so that a line below the level costs next to nothing.
    static bool accepts(std::int32_t level)
    {
        return level >= currentLevel_.load(std::memory_order_relaxed);
    }

    LogManager(const LogManager&) = delete;
    LogManager& operator=(const LogManager&) = delete;

private:
    LogManager();
    ~LogManager() = delete;

    boost::shared_ptr<spdlog::logger> defaultLogger_;
    boost::shared_ptr<spdlog::logger> currentLogger_;
    std::mutex mutex_;
    whiteboard::WhiteboardLogLevel_tag level_ = whiteboard::WB_LOG_LEVEL_INFO;
    bool fileLoggingOn_ = false;
    // The current logger's level, changed under mutex_ with the logger.
    static std::atomic<std::int32_t> currentLevel_;
};

}  // namespace ostra::core::utils
