// Whatever the live server might send, through the session's dispatch with an
// inline dispatcher: a ready session with requests waiting for answers, so
// that responses, the Pong and every event reader are reached.
#include "client/WhiteboardClient.h"
#include "session/LiveServerSession.h"
#include "session/WBResponseHandlers.h"
#include "testing/InlineDispatcher.h"
#include "testing/SilentTransport.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>

namespace {

using namespace ostra::core::whiteboard;

const int kTraceOn = [] {
    WhiteboardClient::setOutputLogLevel(WB_LOG_LEVEL_TRACE);
    return 0;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto core = std::make_shared<ostra::testing::SilentCore>();
    const auto session =
        libqorvwb::LiveServerSession::create(boost::make_shared<ostra::testing::InlineDispatcher>(), core);
    session->connectToLiveServer("ws://fuzz/", "conf1", "token1", "p1");
    core->last->reportOpen();
    session->dispatchMessage(
        R"({"event":"noticeDocumentList","data":{"documents":[],"published":{"documentID":"d"}}})");
    const auto ignore = [](const auto&) {};
    session->subscribeDocument("d", boost::make_shared<WBSubscribeDocumentResponseHandler>(ignore));
    session->subscribePage({"d", "p"}, boost::make_shared<WBSubscribePageResponseHandler>(ignore));
    session->getPageIndexData("d", boost::make_shared<WBGetPageIndexDataResponseHandler>(ignore));
    session->openDocument({"d", ""}, boost::make_shared<WBOpenDocumentResponseHandler>(ignore));
    session->removeFromServer(boost::make_shared<WBRemoveFromServerResponseHandler>(ignore));

    session->dispatchMessage(std::string(reinterpret_cast<const char*>(data), size));
    // Whatever is still waiting hears that the connection ended.
    core->last->reportTerminate();
    return 0;
}
