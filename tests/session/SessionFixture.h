#pragma once

#include "FakeTransport.h"
#include "session/LiveServerSession.h"
#include "testing/InlineDispatcher.h"
#include "testing/LogCapture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <picojson.h>

#include <string>
#include <vector>

namespace session_tests {

using ostra::testing::LogCapture;

picojson::value parsed(const std::string& text);

// Expires when the session object itself has gone, which may be later than
// its users' last pointer (a running transport callback keeps it).
std::weak_ptr<void> lifeOf(libqorvwb::LiveServerSession& session);

// A session over the fake transport with an inline dispatcher.
class SessionTest : public ::testing::Test {
protected:
    SessionTest();

    // connect + open + the first document list: state 3.
    std::shared_ptr<FakeConnection> connectReady();
    std::shared_ptr<FakeConnection> connectOpen();
    int connect(const std::string& uri = "ws://live.example/");

    LogCapture log;
    std::shared_ptr<FakeCore> core = std::make_shared<FakeCore>();
    boost::shared_ptr<ostra::testing::InlineDispatcher> dispatcher =
        boost::make_shared<ostra::testing::InlineDispatcher>();
    boost::shared_ptr<libqorvwb::LiveServerSession> session;
};

extern const char* const kDocumentList;

}  // namespace session_tests
