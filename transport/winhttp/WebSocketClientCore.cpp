#include "transport/winhttp/WebSocketClientCore.h"

#include "platform/winhttp/LayerSettings.h"
#include "transport/winhttp/Availability.h"
#include "transport/winhttp/Text.h"
#include "transport/winhttp/WebSocketConnection.h"

#include <boost/system/system_error.hpp>

#include <stdexcept>

namespace ostra::core::network::utilities::winHTTP {
namespace {

namespace api = ostra::core::platform::winhttp;

constexpr const char16_t* kUserAgent = u"OSTRA-WSClient/1.1 (WinHttp)";

[[noreturn]] void throwLastError()
{
    throw boost::system::system_error(static_cast<int>(api::GetLastError()), boost::system::system_category());
}

}  // namespace

std::shared_ptr<IWebSocketClientCore> WebSocketClientCore::createInstance()
{
    if (!isWinHttpWebSocketAvailable()) {
        throw std::runtime_error("created non-supported class [WsClient_usedWinHttp]");
    }
    return std::make_shared<WebSocketClientCore>(websocketpp::CoreSettings{});
}

std::shared_ptr<IWebSocketClientCore> WebSocketClientCore::createOverLayer(const websocketpp::CoreSettings& settings)
{
    return std::make_shared<WebSocketClientCore>(settings);
}

WebSocketClientCore::WebSocketClientCore(const websocketpp::CoreSettings& settings)
{
    session_ = api::WinHttpOpen(kUserAgent, api::WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr,
                                api::WINHTTP_FLAG_ASYNC);
    if (!session_) {
        throwLastError();
    }
    api::LayerSettings layer;
    layer.trustAnchorsPem = settings.trustAnchorsPem;
    if (settings.proxyTimeout > 0) {
        layer.connectTimeout = settings.proxyTimeout;
    }
    if (settings.openHandshakeTimeout > 0) {
        layer.receiveTimeout = settings.openHandshakeTimeout;
    }
    api::setLayerSettings(session_, layer);
}

WebSocketClientCore::~WebSocketClientCore()
{
    api::WinHttpCloseHandle(session_);
}

std::shared_ptr<IWebsocketConnection> WebSocketClientCore::createConnection(const std::string& url)
{
    return WebSocketConnection::createInstance(session_, url);
}

void WebSocketClientCore::connect(const std::shared_ptr<IWebsocketConnection>& connection)
{
    const auto ours = std::dynamic_pointer_cast<WebSocketConnection>(connection);
    if (!ours) {
        throw boost::system::system_error(static_cast<int>(api::ERROR_INVALID_HANDLE),
                                          boost::system::system_category());
    }
    ours->sendRequest(session_);
}

void WebSocketClientCore::setUserAgent(const std::string& userAgent)
{
    const std::u16string wide = toWide(userAgent);
    if (!api::WinHttpSetOption(session_, api::WINHTTP_OPTION_USER_AGENT, wide.data(),
                               static_cast<std::uint32_t>(wide.size()))) {
        throwLastError();
    }
}

}  // namespace ostra::core::network::utilities::winHTTP
