// The host program: it drives the core through its public facade the way
// the desktop front end does, against the project's own local test servers
// or an outside live server, and prints what happened.
#include "Check.h"
#include "ConferenceSession.h"
#include "ListenerSteps.h"
#include "Options.h"
#include "OutsideSession.h"
#include "Transcript.h"
#include "client/WhiteboardClient.h"

#include <curl/curl.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using host::require;

constexpr std::size_t kLogTailLines = 8;
constexpr std::size_t kShortestToken = 6;

bool fileLoggingWanted(const host::Options& options)
{
    return options.maxLogFileSize > 0 && options.maxLogFileCount > 0;
}

// What the front end's initialisation does: the level first, then file
// logging only when both limits are above zero. Answers whether it is on.
bool initializeLogging(const host::Options& options, const std::string& basePath)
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

// A step that throws (a peer that cannot start) fails with its reason.
bool runStep(const char* name, const std::function<bool()>& run)
{
    std::cout << "=== " << name << "\n";
    try {
        return run();
    } catch (const std::exception& error) {
        return require(false, std::string(name) + ": " + error.what());
    }
}

// Stops file logging and shows the newest lines of the log file; it has to
// hold what the core logged of the session (expected, when not empty) and
// none of the tokens (those too short to tell from ordinary text are not
// looked for).
bool finishLogging(bool fileLogging, const std::string& basePath, const std::string& expected,
                   const std::vector<std::string>& tokens)
{
    ostra::core::whiteboard::WhiteboardClient::stopFileLogging();
    if (!fileLogging) {
        return true;
    }
    std::ifstream file(basePath);
    std::deque<std::string> tail;
    bool found = expected.empty();
    bool leaked = false;
    for (std::string line; std::getline(file, line);) {
        found = found || line.find(expected) != std::string::npos;
        for (const auto& token : tokens) {
            leaked = leaked || (token.size() >= kShortestToken && line.find(token) != std::string::npos);
        }
        tail.push_back(line);
        if (tail.size() > kLogTailLines) {
            tail.pop_front();
        }
    }
    if (!require(!leaked, "the log file holds a token; its lines are not shown")) {
        return false;
    }
    std::cout << "=== the last lines of " << basePath << "\n";
    for (const auto& line : tail) {
        std::cout << "  " << host::printable(line) << "\n";
    }
    return require(!tail.empty(), "the log file is empty") &&
           require(found, "the log file does not hold \"" + expected + "\"");
}

}  // namespace

int main(int argc, char** argv)
{
    host::Options options;
    const std::string wrong = host::parseOptions(argc, argv, options);
    if (!wrong.empty()) {
        std::cerr << "qorvwb-host: " << wrong << " (see --help)\n";
        return 2;
    }
    if (options.help) {
        host::printHelp(std::cout);
        return EXIT_SUCCESS;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.logFolder, ec);
    const std::string basePath = (std::filesystem::path(options.logFolder) / "N7MiniWBLog").string();
    curl_global_init(CURL_GLOBAL_DEFAULT);

    const bool fileLogging = initializeLogging(options, basePath);
    bool ok = require(fileLogging == fileLoggingWanted(options), "file logging did not start at " + basePath);
    if (options.outside()) {
        ok = runStep("an outside live server", [&] { return host::runOutsideSession(options); }) && ok;
        ok = finishLogging(fileLogging, basePath, "", {options.token}) && ok;
    } else {
        ok = runStep("two participants on the facade", [&] { return host::runConferenceSession(options.output); }) &&
             ok;
        ok = runStep("the local HTTP listener", host::runListener) && ok;
        ok = finishLogging(fileLogging, basePath, "[WhiteBoardClient] OpenDocument OK.",
                           {"live-token-", "portal-token-"}) &&
             ok;
    }
    curl_global_cleanup();
    if (!ok) {
        std::cerr << "qorvwb-host: some steps failed (see above)\n";
        return EXIT_FAILURE;
    }
    std::cout << "qorvwb-host: every step did what it should\n";
    return EXIT_SUCCESS;
}
