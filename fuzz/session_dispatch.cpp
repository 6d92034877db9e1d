// Whatever the live server might send, through the session's dispatch with an
// inline dispatcher: a ready session with requests waiting for answers, so
// that responses, the Pong and every event reader are reached.
#include "client/WhiteboardClient.h"
#include "session/LiveServerSession.h"
#include "session/WBResponseHandlers.h"
#include "testing/InlineDispatcher.h"
#include "transport/IMessage.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>

namespace {

using namespace ostra::core::network::utilities;
using namespace ostra::core::whiteboard;

class SilentConnection : public IWebsocketConnection, public std::enable_shared_from_this<SilentConnection> {
public:
    void report(const ConnectionHandler& handler) { handler(shared_from_this()); }

    bool isSecure() const override { return false; }
    void setOpenHandler(ConnectionHandler handler) override { open = std::move(handler); }
    void setCloseHandler(ConnectionHandler) override {}
    void setFailHandler(ConnectionHandler) override {}
    void setMessageHandler(MessageHandler) override {}
    void setTerminateHandler(ConnectionHandler handler) override { terminate = std::move(handler); }
    void send(const void*, size_t, int) override {}
    void close(uint16_t, const std::string&) override {}
    void appendHeader(const std::string&, const std::string&) override {}
    boost::system::error_code getErrorCode() const override { return {}; }
    uint16_t getCloseCode() const override { return 1006; }
    const std::string& getCloseReason() const override { return reason_; }
    void setProxy(const std::string&) override {}
    void setProxyBasicAuth(const std::string&, const std::string&) override {}

    ConnectionHandler open;
    ConnectionHandler terminate;

private:
    std::string reason_;
};

class SilentCore : public IWebSocketClientCore {
public:
    std::shared_ptr<IWebsocketConnection> createConnection(const std::string&) override
    {
        last = std::make_shared<SilentConnection>();
        return last;
    }
    void connect(const std::shared_ptr<IWebsocketConnection>&) override {}
    void setUserAgent(const std::string&) override {}

    std::shared_ptr<SilentConnection> last;
};

const int kTraceOn = [] {
    WhiteboardClient::setOutputLogLevel(WB_LOG_LEVEL_TRACE);
    return 0;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto core = std::make_shared<SilentCore>();
    const auto session =
        libqorvwb::LiveServerSession::create(boost::make_shared<ostra::testing::InlineDispatcher>(), core);
    session->connectToLiveServer("ws://fuzz/", "conf1", "token1", "p1");
    core->last->report(core->last->open);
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
    core->last->report(core->last->terminate);
    return 0;
}
