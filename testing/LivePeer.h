#pragma once

#include "testing/PeerProcess.h"
#include "testing/TestCertificates.h"

#include <picojson.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ostra::testing {

// The scriptable live-server peer (testing/peer/live_peer.py) in a child
// process, on loopback ports the system picks. It records every upgrade
// request and every message, and does what the test scripts through its
// control channel (one JSON line per command on the child's stdin and one
// answer line on its stdout). A connection argument of 0 means the newest one.
class LivePeer {
public:
    struct Upgrade {
        int id = 0;
        std::string path;  // with the query
        std::vector<std::pair<std::string, std::string>> headers;
        // The first header of that name (case-insensitive), empty when absent.
        std::string header(const std::string& name) const;
    };
    struct Frame {
        int connection = 0;
        int opcode = 0;  // 1 text, 2 binary
        std::string payload;  // the text, or base64 of binary data
    };

    // Starts the peer with one plain ("ws") listener.
    LivePeer();
    ~LivePeer();

    LivePeer(const LivePeer&) = delete;
    LivePeer& operator=(const LivePeer&) = delete;

    // "ws://127.0.0.1:<port>" followed by the path.
    std::string url(const std::string& path = "/") const;
    // Opens another listener, TLS with the given pair; answers its port.
    // maxVersion, a name of Python's ssl.TLSVersion such as "TLSv1_1", caps the
    // protocol and lets the listener use the old versions' ciphers.
    uint16_t listenTls(const TestCertificates::KeyPair& pair, const std::string& maxVersion = "");

    // Any command: adds "cmd" and an id, throws std::runtime_error when the
    // peer answers with an error; answers the reply object.
    picojson::object command(const std::string& name, picojson::object arguments = {});
    // The same with the arguments as JSON object text, e.g. R"({"code":1001})".
    picojson::object command(const std::string& name, const std::string& argumentsJson);

    // What the next upgrade request gets (queued in order).
    void refuseNextUpgrade(int status);
    void ignoreNextUpgrade();
    void echo(bool on = true);
    // A scripted answer: {"match": {...}, "reply": [...], "times": n, "then": [...]}
    // (see testing/peer/livepeer/scripting.py).
    void addRule(const std::string& ruleJson);

    // Waits (at most timeoutSeconds) for "upgrades", "connections" or "frames"
    // to reach count, or for "closed" of the connection.
    void waitFor(const std::string& what, int count = 1, int connection = 0, double timeoutSeconds = 10);
    std::vector<Upgrade> upgrades();
    std::vector<Frame> frames(int connection = 0);

    void sendText(const std::string& text, int connection = 0);
    void closeConnection(uint16_t code, const std::string& reason, int connection = 0);
    // Ends TCP without a close frame: with RST, or with an orderly FIN.
    void dropConnection(bool reset, int connection = 0);

private:
    PeerProcess process_;
    uint16_t port_ = 0;
};

}  // namespace ostra::testing
