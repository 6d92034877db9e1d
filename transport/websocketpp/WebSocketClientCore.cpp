#include "transport/websocketpp/WebSocketClientCore.h"

#include "common/Log.h"
#include "transport/websocketpp/ErrorCategories.h"
#include "transport/websocketpp/WebSocketConnection.h"

#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ip/address.hpp>
#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace ostra::core::network::utilities::websocketpp {
namespace {

using PlainConfig = ::websocketpp::config::asio_client;
using TlsConfig = ::websocketpp::config::asio_tls_client;
using PlainConnection = WebSocketConnection<PlainConfig>;
using TlsConnection = WebSocketConnection<TlsConfig>;

// What the live server has always seen from this transport.
constexpr const char* kUserAgent = "WebSocket++/0.4.0";

std::error_code libraryError(::websocketpp::error::value value)
{
    return ::websocketpp::error::make_error_code(value);
}

template <typename Endpoint>
void setUp(Endpoint& endpoint, boost::asio::io_service& io)
{
    endpoint.clear_access_channels(::websocketpp::log::alevel::all);
    endpoint.clear_error_channels(::websocketpp::log::elevel::all);
    endpoint.init_asio(&io);
    endpoint.start_perpetual();
    endpoint.set_user_agent(kUserAgent);
}

std::shared_ptr<boost::asio::ssl::context> makeTlsContext(const CoreSettings& settings)
{
    namespace ssl = boost::asio::ssl;
    auto context = std::make_shared<ssl::context>(ssl::context::sslv23);
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                         ssl::context::single_dh_use);
    // As browsers do, whatever the system's OpenSSL settings would still allow.
    if (SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION) != 1) {
        throw std::runtime_error("TLS 1.2 cannot be required");
    }
    context->set_verify_mode(ssl::verify_peer);
    if (settings.trustAnchorsPem.empty()) {
        context->set_default_verify_paths();
    } else {
        context->add_certificate_authority(
            boost::asio::buffer(settings.trustAnchorsPem.data(), settings.trustAnchorsPem.size()));
    }
    return context;
}

// The certificate must name host (a name or an address) among its subject
// alternative names; as in browsers, the subject's common name does not count.
void requireHostName(SSL* ssl, const std::string& host)
{
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
    boost::system::error_code notAnAddress;
    boost::asio::ip::make_address(host, notAnAddress);
    const int set = notAnAddress ? X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size())
                                 : X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
    if (set != 1) {
        throwError(libraryError(::websocketpp::error::invalid_uri));
    }
}

// A library connection of the endpoint for uri, with the settings' time limits.
template <typename Endpoint>
typename Endpoint::connection_ptr libraryConnection(Endpoint& endpoint, const ::websocketpp::uri_ptr& uri,
                                                    const CoreSettings& settings)
{
    std::error_code error;
    auto connection = endpoint.get_connection(uri, error);
    if (error) {
        throwError(error);
    }
    if (settings.openHandshakeTimeout > 0) {
        connection->set_open_handshake_timeout(settings.openHandshakeTimeout);
    }
    if (settings.closeHandshakeTimeout > 0) {
        connection->set_close_handshake_timeout(settings.closeHandshakeTimeout);
    }
    return connection;
}

// Posts the opening of connection to the endpoint when it is a Connection of
// this loop not connected before; false otherwise. The endpoints' resolvers
// belong to the event-loop thread. The posted work holds no share of the
// loop, which would keep itself alive.
template <typename Connection, typename Endpoint>
bool postConnect(boost::asio::io_service& io, Endpoint& endpoint, const void* loop,
                 const std::shared_ptr<IWebsocketConnection>& connection)
{
    const auto ours = std::dynamic_pointer_cast<Connection>(connection);
    const auto library = ours ? ours->takeForConnect(loop) : nullptr;
    if (!library) {
        return false;
    }
    io.post([&endpoint, library] { endpoint.connect(library); });
    return true;
}

}  // namespace

struct WebSocketClientCore::Loop {
    boost::asio::io_service io;
    ::websocketpp::client<PlainConfig> plain;
    ::websocketpp::client<TlsConfig> tls;
};

std::shared_ptr<IWebSocketClientCore> WebSocketClientCore::createInstance()
{
    return createInstance(CoreSettings{});
}

std::shared_ptr<IWebSocketClientCore> WebSocketClientCore::createInstance(const CoreSettings& settings)
{
    return std::make_shared<WebSocketClientCore>(settings);
}

WebSocketClientCore::WebSocketClientCore(const CoreSettings& settings)
    : settings_(settings), loop_(std::make_shared<Loop>())
{
    setUp(loop_->plain, loop_->io);
    setUp(loop_->tls, loop_->io);
    loop_->tls.set_tls_init_handler(
        [settings = settings_](::websocketpp::connection_hdl) { return makeTlsContext(settings); });
    // The thread holds the loop too: destroyed from one of its own handlers,
    // the core leaves the loop to the thread, which ends once that handler returns.
    thread_ = std::thread([loop = loop_] {
        for (;;) {
            try {
                loop->io.run();
                return;
            } catch (const std::exception& e) {
                utils::logError("[WebSocketClientCore] event loop: {0}", e.what());
            }
        }
    });
}

WebSocketClientCore::~WebSocketClientCore()
{
    loop_->plain.stop_perpetual();
    loop_->tls.stop_perpetual();
    loop_->io.stop();
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

std::shared_ptr<IWebsocketConnection> WebSocketClientCore::createConnection(const std::string& url)
{
    const auto uri = std::make_shared<::websocketpp::uri>(url);
    if (!uri->get_valid() || (uri->get_scheme() != "ws" && uri->get_scheme() != "wss")) {
        throwError(libraryError(::websocketpp::error::invalid_uri));
    }
    if (uri->get_secure()) {
        auto connection = libraryConnection(loop_->tls, uri, settings_);
        // The context was made before the URL reached the connection; the
        // host name check belongs to this connection's stream.
        requireHostName(connection->get_socket().native_handle(), uri->get_host());
        return TlsConnection::create(loop_, std::move(connection), settings_.proxyTimeout);
    }
    return PlainConnection::create(loop_, libraryConnection(loop_->plain, uri, settings_), settings_.proxyTimeout);
}

void WebSocketClientCore::connect(const std::shared_ptr<IWebsocketConnection>& connection)
{
    if (!postConnect<TlsConnection>(loop_->io, loop_->tls, loop_.get(), connection) &&
        !postConnect<PlainConnection>(loop_->io, loop_->plain, loop_.get(), connection)) {
        throwError(libraryError(::websocketpp::error::invalid_state));
    }
}

void WebSocketClientCore::setUserAgent(const std::string& userAgent)
{
    loop_->plain.set_user_agent(userAgent);
    loop_->tls.set_user_agent(userAgent);
}

}  // namespace ostra::core::network::utilities::websocketpp
