#pragma once

#include <picojson.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ostra::testing {

// A python test peer (a script under testing/peer/) in a child process,
// driven through its control channel: one JSON command per line on its
// stdin, one answer line on its stdout. Ends the peer with "quit".
class PeerProcess {
public:
    explicit PeerProcess(const std::string& script);
    ~PeerProcess();

    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // Adds "cmd" and an id; throws std::runtime_error when the peer answers
    // with an error; answers the reply object.
    picojson::object command(const std::string& name, picojson::object arguments = {});

private:
    struct Child;

    std::unique_ptr<Child> child_;
    std::mutex mutex_;
    int64_t nextId_ = 1;
};

// The first header of that name (case-insensitive), empty when absent.
std::string headerValue(const std::vector<std::pair<std::string, std::string>>& headers, const std::string& name);
bool hasHeader(const std::vector<std::pair<std::string, std::string>>& headers, const std::string& name);

// A JSON object from a peer's text; throws std::runtime_error for anything else.
picojson::object parsePeerObject(const std::string& text);

}  // namespace ostra::testing
