#pragma once

#include "httpd/IN7HttpdEventSink.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace httpd_test {

struct JoinCall {
    std::string token;
    std::string portal;
    std::string entryMethod;
    std::string defaultDisplayName;
    std::string password;

    bool operator==(const JoinCall& other) const
    {
        return token == other.token && portal == other.portal && entryMethod == other.entryMethod &&
               defaultDisplayName == other.defaultDisplayName && password == other.password;
    }
};

// A host's sink that answers as told and records what it was asked; safe for
// concurrent calls.
class TestSink : public IN7HttpdEventSink {
public:
    std::atomic<int> status{HTTPD_STATUS_IDLE};
    std::atomic<bool> accept{true};
    // Runs inside every call; set before the listener starts.
    std::function<void()> duringCall;

    int getStatus() override;
    bool onJoinConference(const JoinConferenceParams* params) override;

    int statusCalls() const { return statusCalls_; }
    std::vector<JoinCall> joins() const;

private:
    std::atomic<int> statusCalls_{0};
    mutable std::mutex mutex_;
    std::vector<JoinCall> joins_;
};

}  // namespace httpd_test
