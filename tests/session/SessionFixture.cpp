#include "SessionFixture.h"

#include "client/WhiteboardClient.h"

#include <fstream>

namespace session_tests {

using ostra::core::whiteboard::WhiteboardClient;

const char* const kDocumentList =
    R"({"event":"noticeDocumentList","data":{"documents":[{"documentID":"d1","title":"One"}],)"
    R"("published":{"documentID":"d1"}}})";

LogCapture::LogCapture()
{
    WhiteboardClient::setOutputLogLevel(ostra::core::whiteboard::WB_LOG_LEVEL_TRACE);
    WhiteboardClient::startFileLogging(folder_.file("N7MiniWBLog").c_str(), 64u << 20, 2);
}

LogCapture::~LogCapture()
{
    WhiteboardClient::stopFileLogging();
    WhiteboardClient::setOutputLogLevel(ostra::core::whiteboard::WB_LOG_LEVEL_INFO);
}

std::vector<std::string> LogCapture::lines() const
{
    std::ifstream in(folder_.file("N7MiniWBLog"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // "[libqorvwb] [time] [level] text"
        const auto level = line.find("] [", line.find("] [") + 3);
        const auto text = line.find("] ", level + 3);
        lines.push_back(text == std::string::npos ? line : line.substr(text + 2));
    }
    return lines;
}

bool LogCapture::has(const std::string& line) const
{
    for (const auto& written : lines()) {
        if (written == line) {
            return true;
        }
    }
    return false;
}

bool LogCapture::mentions(const std::string& text) const
{
    for (const auto& written : lines()) {
        if (written.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

picojson::value parsed(const std::string& text)
{
    picojson::value value;
    const std::string error = picojson::parse(value, text);
    EXPECT_EQ(error, "") << text;
    return value;
}

std::weak_ptr<void> lifeOf(libqorvwb::LiveServerSession& session)
{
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
