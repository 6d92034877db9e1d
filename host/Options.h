#pragma once

#include <iosfwd>
#include <string>

namespace host {

struct Options {
    std::string logFolder = "host-logs";
    unsigned int maxLogFileSize = 1024 * 1024;
    unsigned int maxLogFileCount = 3;
    int logLevel = 1;
    std::string output = "host-output";
    bool help = false;

    // An outside live server instead of the project's peers.
    std::string server;
    std::string conference;
    std::string participant;
    std::string token;
    std::string portal;
    // "address:port" of an HTTP proxy for the live server and the downloads.
    std::string proxyAddress;
    std::string proxyPort;
    // Seconds to stay connected; 0 until interrupted.
    double duration = 0;

    bool outside() const { return !server.empty(); }
};

// Answers an empty text when the arguments make sense, otherwise what is wrong.
std::string parseOptions(int argc, char** argv, Options& options);
void printHelp(std::ostream& out);

}  // namespace host
