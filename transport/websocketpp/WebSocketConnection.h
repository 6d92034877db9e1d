#pragma once

#include "common/Log.h"
#include "transport/IWebsocketConnection.h"
#include "transport/websocketpp/ErrorCategories.h"
#include "transport/websocketpp/Message.h"

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>

#include <atomic>
#include <exception>
#include <memory>
#include <type_traits>

namespace ostra::core::network::utilities::websocketpp {

// One library connection behind IWebsocketConnection, for the plain
// (asio_client) or the TLS (asio_tls_client) configuration. The library's
// callbacks reach it weakly; they run on the core's event-loop thread.
template <typename Config>
class WebSocketConnection final : public IWebsocketConnection,
                                  public std::enable_shared_from_this<WebSocketConnection<Config>> {
public:
    using Endpoint = ::websocketpp::client<Config>;
    using LibraryConnection = typename Endpoint::connection_ptr;

    // loop: whatever keeps the core's io_service alive, since the library
    // connection's sockets live on it.
    static std::shared_ptr<WebSocketConnection> create(std::shared_ptr<void> loop, LibraryConnection connection,
                                                       long proxyTimeout)
    {
        auto self = std::make_shared<WebSocketConnection>(Token{}, std::move(loop), std::move(connection),
                                                          proxyTimeout);
        self->bindCallbacks();
        return self;
    }

    ~WebSocketConnection() override
    {
        if (connected_) {
            endAbandoned();
        }
    }

    bool isSecure() const override { return std::is_same_v<Config, ::websocketpp::config::asio_tls_client>; }

    void setOpenHandler(ConnectionHandler handler) override { openHandler_ = std::move(handler); }
    void setCloseHandler(ConnectionHandler handler) override { closeHandler_ = std::move(handler); }
    void setFailHandler(ConnectionHandler handler) override { failHandler_ = std::move(handler); }
    void setMessageHandler(MessageHandler handler) override { messageHandler_ = std::move(handler); }
    void setTerminateHandler(ConnectionHandler handler) override { terminateHandler_ = std::move(handler); }

    void send(const void* data, size_t length, int opcode) override
    {
        if (static_cast<unsigned int>(opcode) >= 16) {
            throwIf(::websocketpp::processor::error::make_error_code(::websocketpp::processor::error::invalid_opcode));
        }
        throwIf(connection_->send(data, length, static_cast<::websocketpp::frame::opcode::value>(opcode)));
    }

    void close(uint16_t code, const std::string& reason) override
    {
        std::error_code error;
        connection_->close(code, reason, error);
        throwIf(error);
    }

    void appendHeader(const std::string& key, const std::string& value) override
    {
        connection_->append_header(key, value);
    }

    boost::system::error_code getErrorCode() const override
    {
        return toBoostErrorCode(asReportedByTheLibrarysOldLine(connection_->get_ec()));
    }

    uint16_t getCloseCode() const override { return connection_->get_remote_close_code(); }
    const std::string& getCloseReason() const override { return connection_->get_remote_close_reason(); }

    void setProxy(const std::string& uri) override
    {
        std::error_code error;
        connection_->set_proxy(uri, error);
        throwIf(error);
        if (proxyTimeout_ > 0) {
            connection_->set_proxy_timeout(proxyTimeout_, error);
            throwIf(error);
        }
    }

    void setProxyBasicAuth(const std::string& user, const std::string& password) override
    {
        std::error_code error;
        connection_->set_proxy_basic_auth(user, password, error);
        throwIf(error);
    }

    // For the core: the library connection to connect, once; nullptr when
    // this connection was made by another core or was connected before.
    LibraryConnection takeForConnect(const void* loop)
    {
        if (loop != loop_.get() || connected_.exchange(true)) {
            return nullptr;
        }
        return connection_;
    }

private:
    struct Token {};

public:
    // For make_shared only: the token keeps everyone else to create().
    WebSocketConnection(Token, std::shared_ptr<void> loop, LibraryConnection connection, long proxyTimeout)
        : loop_(std::move(loop)), connection_(std::move(connection)), proxyTimeout_(proxyTimeout)
    {
    }

private:
    using Self = WebSocketConnection<Config>;

    static void throwIf(const std::error_code& error)
    {
        if (error) {
            throwError(error);
        }
    }

    // Where 0.8 reports the cases the session tells apart differently from
    // the library's 0.4 line, give them the old codes (transport/ERRORS.md).
    std::error_code asReportedByTheLibrarysOldLine(const std::error_code& error) const
    {
        namespace transport = ::websocketpp::transport;
        // A failed name resolution or TCP connect: 0.8 has only the generic pass-through.
        if (!tcpConnected_ && error == transport::error::pass_through) {
            return transport::asio::error::make_error_code(transport::asio::error::pass_through);
        }
        // The TLS handshake's time limit: 0.8 names it in the socket category.
        if (error == transport::asio::socket::make_error_code(transport::asio::socket::error::tls_handshake_timeout)) {
            return transport::error::make_error_code(transport::error::timeout);
        }
        return error;
    }

    static LibraryConnection libraryConnectionOf(const ::websocketpp::connection_hdl& handle)
    {
        return std::static_pointer_cast<typename LibraryConnection::element_type>(handle.lock());
    }

    template <typename Handler, typename... Args>
    static void call(const Handler& handler, const Args&... args) noexcept
    {
        try {
            handler(args...);
        } catch (const std::exception& e) {
            utils::logError("[WebSocketConnection] a handler threw: {0}", e.what());
        } catch (...) {
            utils::logError("[WebSocketConnection] a handler threw");
        }
    }

    // A copy, since a handler may replace itself while it runs.
    void notify(ConnectionHandler Self::*which)
    {
        const ConnectionHandler handler = this->*which;
        if (handler) {
            call(handler, std::shared_ptr<IWebsocketConnection>(this->shared_from_this()));
        }
    }

    void bindCallbacks()
    {
        const std::weak_ptr<Self> weak = this->shared_from_this();
        auto forward = [weak](ConnectionHandler Self::*which) {
            return [weak, which](::websocketpp::connection_hdl) {
                if (auto self = weak.lock()) {
                    self->notify(which);
                }
            };
        };
        connection_->set_tcp_pre_init_handler([weak](::websocketpp::connection_hdl) {
            if (auto self = weak.lock()) {
                self->tcpConnected_ = true;
            }
        });
        connection_->set_open_handler([weak](::websocketpp::connection_hdl handle) {
            if (auto self = weak.lock()) {
                self->notify(&Self::openHandler_);
            } else if (auto connection = libraryConnectionOf(handle)) {
                closeAbandoned(connection);
            }
        });
        connection_->set_close_handler(forward(&Self::closeHandler_));
        connection_->set_fail_handler(forward(&Self::failHandler_));
        connection_->set_termination_handler(forward(&Self::terminateHandler_));
        connection_->set_message_handler([weak](::websocketpp::connection_hdl, typename Config::message_type::ptr message) {
            auto self = weak.lock();
            // Called in place: messages are many, and nobody replaces this handler
            // once connected.
            if (self && self->messageHandler_) {
                call(self->messageHandler_, std::shared_ptr<IWebsocketConnection>(self),
                     std::shared_ptr<IMessage>(std::make_shared<Message>(std::move(message))));
            }
        });
    }

    static void closeAbandoned(const LibraryConnection& connection)
    {
        std::error_code ignored;
        connection->close(::websocketpp::close::status::going_away, "", ignored);
    }

    // Nobody hears of this connection any more: close it once open, on the
    // event-loop thread (one still connecting is closed by its open callback).
    void endAbandoned() noexcept
    {
        try {
            LibraryConnection connection = connection_;
            connection->set_timer(0, [connection](const std::error_code& error) {
                if (!error && connection->get_state() == ::websocketpp::session::state::open) {
                    closeAbandoned(connection);
                }
            });
        } catch (const std::exception& e) {
            utils::logError("[WebSocketConnection] could not close a released connection: {0}", e.what());
        }
    }

    const std::shared_ptr<void> loop_;
    const LibraryConnection connection_;
    ConnectionHandler openHandler_;
    ConnectionHandler closeHandler_;
    ConnectionHandler failHandler_;
    MessageHandler messageHandler_;
    ConnectionHandler terminateHandler_;
    const long proxyTimeout_;
    std::atomic<bool> tcpConnected_{false};
    std::atomic<bool> connected_{false};
};

}  // namespace ostra::core::network::utilities::websocketpp
