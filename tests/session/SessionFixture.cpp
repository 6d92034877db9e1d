/*
 * Brings a session over the fake transport to a chosen stage. The helpers build on each other:
 * connect starts a connection, connectOpen also reports it open, and connectReady also delivers
 * the first document list. They check with EXPECT because gtest's ASSERT macros cannot be used in
 * a function that returns a value.
 */
#include "SessionFixture.h"

namespace session_tests {

const char* const kDocumentList =
    R"({"event":"noticeDocumentList","data":{"documents":[{"documentID":"d1","title":"One"}],)"
    R"("published":{"documentID":"d1"}}})";

picojson::value parsed(const std::string& text)
{
    picojson::value value;
    const std::string error = picojson::parse(value, text);
    EXPECT_EQ(error, "") << text;
    return value;
}

std::weak_ptr<void> lifeOf(libqorvwb::LiveServerSession& session)
{
    // The slot's copy is the one strong reference left after the return, so the weak pointer
    // expires when the session's signal and its slots are destroyed.
    const auto sentinel = std::make_shared<int>(0);
    session.deleteDocumentEvent().connect([sentinel](const auto&) {});
    return sentinel;
}

SessionTest::SessionTest() : session(libqorvwb::LiveServerSession::create(dispatcher, core)) {}

int SessionTest::connect(const std::string& uri)
{
    return session->connectToLiveServer(uri, "conf1", "secret-token", "p1");
}

std::shared_ptr<FakeConnection> SessionTest::connectOpen()
{
    EXPECT_EQ(connect(), 0);
    const auto connection = core->made.back();
    connection->open();
    return connection;
}

std::shared_ptr<FakeConnection> SessionTest::connectReady()
{
    const auto connection = connectOpen();
    connection->receive(kDocumentList);
    EXPECT_EQ(session->state(), libqorvwb::LIVE_SESSION_STATE_READY);
    return connection;
}

}  // namespace session_tests
