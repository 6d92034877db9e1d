/*
 * Answers the listener's questions with preset values and records each join under a mutex.
 */
#include "TestSink.h"

namespace httpd_test {

int TestSink::getStatus()
{
    ++statusCalls_;
    if (duringCall) duringCall();
    return status;
}

bool TestSink::onJoinConference(const JoinConferenceParams* params)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        joins_.push_back({params->token, params->portal, params->entry_method,
                          params->default_display_name, params->password});
    }
    // The lock is already released here, so a blocking callback does not hold up joins() or other
    // calls.
    if (duringCall) duringCall();
    return accept;
}

std::vector<JoinCall> TestSink::joins() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return joins_;
}

}  // namespace httpd_test
