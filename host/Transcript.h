#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace host {

// Text from outside (a server's IDs, titles, texts) fit for one terminal
// line: control characters and bytes that are not UTF-8 become \xNN.
std::string printable(const std::string& text);

// What the participants said and heard, one line each, from any thread; it
// also keeps every line so that the session can wait for one.
class Transcript {
public:
    explicit Transcript(std::ostream& out) : out_(out) {}

    // "[<who>] <text>", the text made printable.
    void line(const std::string& who, const std::string& text);
    // Waits (at most seconds) for a line of who that starts with prefix and
    // came after the first `after` lines; answers whether it came.
    bool waitFor(const std::string& who, const std::string& prefix, std::size_t after = 0, double seconds = 10);
    std::size_t size() const;

private:
    std::ostream& out_;
    mutable std::mutex mutex_;
    std::condition_variable added_;
    std::vector<std::pair<std::string, std::string>> lines_;
};

}  // namespace host
