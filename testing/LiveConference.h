#pragma once

#include "testing/LivePeer.h"

#include <picojson.h>

#include <string>
#include <utility>
#include <vector>

namespace ostra::testing {

// The live peer playing a conference for the session's tests
// (testing/peer/livepeer/conference.py). A connection argument of 0 means the
// newest one.
class LiveConference {
public:
    explicit LiveConference(LivePeer& peer) : peer_(peer) {}

    // "noticeDocumentList" with (documentID, title) pairs and the published document.
    void sendDocuments(const std::vector<std::pair<std::string, std::string>>& documents,
                       const std::string& published, int connection = 0);
    // From now on every request of that event gets a "RESPONSE" with its
    // sequence, the code, the description and, when not empty, the data
    // (JSON text); times 0 answers every one.
    void answer(const std::string& request, double code, const std::string& description,
                const std::string& dataJson = "", int times = 0);
    // Any event, with its data as JSON text and, when not empty, a "from".
    void sendEvent(const std::string& event, const std::string& dataJson, const std::string& from = "",
                   int connection = 0);
    // Sends "Ping" and answers the "Pong" that came back with the token;
    // throws std::runtime_error when none came or it was not the right one.
    picojson::object ping(const std::string& token, int connection = 0);

private:
    LivePeer& peer_;
};

}  // namespace ostra::testing
