// The host program: it drives the core the way the desktop front end does,
// against the project's own local test servers, and prints what happened.
#include "Check.h"
#include "ConferenceSteps.h"
#include "ListenerSteps.h"
#include "client/WhiteboardClient.h"
#include "common/Log.h"

#include <spdlog/logger.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using host::require;

constexpr std::size_t kLogTailLines = 8;

struct Options {
    std::string logFolder = "host-logs";
    unsigned int maxLogFileSize = 1024 * 1024;
    unsigned int maxLogFileCount = 3;
    int logLevel = 1;
};

void usage()
{
    std::cerr << "usage: qorvwb-host [--log-folder DIR] [--max-size BYTES] [--max-count N] "
                 "[--level 0..6]\n";
}

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const std::string value = argv[++i];
        try {
            if (arg == "--log-folder") {
                options.logFolder = value;
            } else if (arg == "--max-size") {
                options.maxLogFileSize = static_cast<unsigned int>(std::stoul(value));
            } else if (arg == "--max-count") {
                options.maxLogFileCount = static_cast<unsigned int>(std::stoul(value));
            } else if (arg == "--level") {
                options.logLevel = std::stoi(value);
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

bool fileLoggingWanted(const Options& options)
{
    return options.maxLogFileSize > 0 && options.maxLogFileCount > 0;
}

// What the front end's initialisation does: the level first, then file
// logging only when both limits are above zero. Answers whether it is on.
bool initializeLogging(const Options& options, const std::string& basePath)
{
    using ostra::core::whiteboard::WhiteboardClient;
    WhiteboardClient::setOutputLogLevel(
        static_cast<ostra::core::whiteboard::WhiteboardLogLevel_tag>(options.logLevel));
    const bool on = fileLoggingWanted(options) &&
                    WhiteboardClient::startFileLogging(basePath.c_str(), options.maxLogFileSize,
                                                       options.maxLogFileCount);
    std::cout << "file logging " << (on ? "on: " + basePath : "off") << "\n";
    return on;
}

// A step that throws (a peer that cannot start, a participant that never
// becomes ready) fails with its reason.
bool runStep(const char* name, bool (*run)())
{
    std::cout << "== " << name << "\n";
    try {
        return run();
    } catch (const std::exception& error) {
        return require(false, std::string(name) + ": " + error.what());
    }
}

// Stops file logging and shows the newest lines of the log file.
bool finishLogging(bool fileLogging, const std::string& basePath)
{
    ostra::core::whiteboard::WhiteboardClient::stopFileLogging();
    if (!fileLogging) {
        return true;
    }
    std::ifstream file(basePath);
    std::deque<std::string> tail;
    for (std::string line; std::getline(file, line);) {
        tail.push_back(line);
        if (tail.size() > kLogTailLines) {
            tail.pop_front();
        }
    }
    std::cout << "== the last lines of " << basePath << "\n";
    for (const auto& line : tail) {
        std::cout << "  " << line << "\n";
    }
    return require(!tail.empty() && tail.back().find("qorvwb-host finished") != std::string::npos,
                   "the log file does not end with the host's last line");
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.logFolder, ec);
    const std::string basePath =
        (std::filesystem::path(options.logFolder) / "N7MiniWBLog").string();

    const bool fileLogging = initializeLogging(options, basePath);
    bool ok = require(fileLogging == fileLoggingWanted(options),
                      "file logging did not start at " + basePath);
    ostra::core::utils::log([](const boost::shared_ptr<spdlog::logger>& logger) {
        logger->info("qorvwb-host started");
    });
    ostra::core::utils::logDebug("host log level {0}", static_cast<unsigned int>(options.logLevel));

    ok = runStep("two participants on one page", host::runConference) && ok;
    ok = runStep("the local HTTP listener", host::runListener) && ok;

    ostra::core::utils::log([](const boost::shared_ptr<spdlog::logger>& logger) {
        logger->info("qorvwb-host finished");
    });
    ok = finishLogging(fileLogging, basePath) && ok;
    if (!ok) {
        std::cerr << "qorvwb-host: some steps failed (see above)\n";
        return EXIT_FAILURE;
    }
    std::cout << "qorvwb-host: every step did what it should\n";
    return EXIT_SUCCESS;
}
