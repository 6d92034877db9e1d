// A host dispatcher that throws when the core hands it work from one of the
// core's own threads (the transport's, a portal transfer's): the line names
// the dispatcher, that work is lost, the thread goes on, the next hand-over is
// heard and the facade still goes when the host lets it go.
#include "FacadeFixture.h"

#include "testing/LogCapture.h"
#include "testing/PortalPeer.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace facade_tests {
namespace {

using ostra::core::whiteboard::IColdDocumentDataStorage;
using ostra::testing::ConferenceMode;
using ostra::testing::LivePeer;
using ostra::testing::PortalPeer;

constexpr const char* kFailedLine = "[IDispatcher::invoke] The host's code threw : the dispatcher failed";

struct Peers {
    LivePeer& live;
    PortalPeer& portal;
};

struct HandOverCase {
    const char* name;
    // Makes the core hand work over, in round 0 or 1.
    std::function<void(FacadeHost&, Peers&, int round)> provoke;
    // What the host hears of round 1.
    const char* heard;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

void share(FacadeHost& host, Peers&, int round)
{
    const std::string document = round == 0 ? "d2" : "d3";
    host.onUi([&] { host.client->startShareDocumentRequest(host.result("share " + document), document); });
}

void close(FacadeHost& host, Peers& peers, int round)
{
    if (round == 1) {
        const std::size_t lists = host.journal.entries().size();
        bool sent = false;
        host.onUi([&] { sent = host.client->reconnectToLiveServer(); });
        ASSERT_TRUE(sent);
        ASSERT_TRUE(waitUntil([&] { return host.journal.entries().size() > lists; }));

    }
    peers.live.closeConnection(1001, "going away");
}

void coldList(FacadeHost& host, Peers& peers, int)
{
    peers.portal.answerJson("action_get_personal_document_list",
                            R"({"result":"OK","detail":{"status":200,"description":"ok"},"data":[]})", 200, 1);
    auto& j = host.journal;
    host.onUi([&] {
        host.client->connectToPotalServer(peers.portal.url(), "conf1", "portal-token");
        host.client->updateColdDocumentList(
            boost::make_shared<std::function<void(boost::shared_ptr<IColdDocumentDataStorage>, bool)>>(
                [&j](auto, bool success) { j.add(success ? "cold true" : "cold false"); }));
    });
}

class DispatcherFault : public ::testing::TestWithParam<HandOverCase> {
protected:
    ostra::testing::LogCapture log;
    LivePeer live;
    ConferenceMode conference{live, kDocuments};
    PortalPeer portal;
    Peers peers{live, portal};
};

TEST_P(DispatcherFault, LosesOnlyTheWorkItWasHanded)
{
    const HandOverCase& c = GetParam();
    FacadeHost alice("alice");
    alice.join(live);

    alice.dispatcher->failNextHandOvers(1);
    c.provoke(alice, peers, 0);
    ASSERT_TRUE(waitUntil([&] { return log.has(kFailedLine); }));

    c.provoke(alice, peers, 1);
    EXPECT_TRUE(alice.journal.waitForStart(c.heard)) << ::testing::PrintToString(alice.journal.entries());

    alice.release();
    EXPECT_FALSE(alice.client);
}

const HandOverCase kCases[] = {
    {"the_server_answer", share, "share d3 true"},
    {"the_server_close", close, "disconnect "},
    {"a_portal_answer", coldList, "cold true"},
};

INSTANTIATE_TEST_SUITE_P(HandOvers, DispatcherFault, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace facade_tests
