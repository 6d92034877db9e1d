#pragma once

// The layer's handles, inside: every handle is owned by the registry until it
// is closed and by the operations still running on it.
#include "platform/winhttp/LayerSettings.h"
#include "platform/winhttp/WinHttp.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/strand.hpp>
#include <boost/system/error_code.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ostra::core::platform::winhttp {

using Strand = boost::asio::strand<boost::asio::io_context::executor_type>;

// The layer's threads, for the whole process, as WinHTTP's own pool.
boost::asio::io_context& layerContext();

void setLastError(std::uint32_t error);

struct Proxy {
    std::string host;
    std::string port;
};

struct Handle {
    enum class Kind { Session, Connect, Request, WebSocket };

    Handle(Kind kind, std::shared_ptr<Handle> parent);
    virtual ~Handle() = default;

    const Kind kind;
    // Sessions have no strand; the others share their connect handle's.
    const std::shared_ptr<Handle> parent;
    std::optional<Strand> strand;

    mutable std::mutex mutex;
    StatusCallback callback = nullptr;
    std::uintptr_t context = 0;
    bool closed = false;
    int running = 0;  // operations started and not yet reported
    bool closingReported = false;

    // Reports one notification to the handle's callback, as it is now.
    void notify(std::uint32_t status, void* information = nullptr, std::uint32_t length = 0);
    // An operation begins on the strand; its report ends it.
    void begin();
    // Reports an operation's end, then HANDLE_CLOSING when it was the last
    // one of a closed handle.
    void finish(std::uint32_t status, void* information = nullptr, std::uint32_t length = 0);
    bool isClosed() const;
    // On the strand, once closed: ends the handle's work (sockets).
    virtual void shutDown() {}
    // On the strand: HANDLE_CLOSING when nothing runs any more.
    void reportClosingIfIdle();
};

struct Session final : Handle {
    Session() : Handle(Kind::Session, nullptr) {}
    std::u16string userAgent;
    std::optional<Proxy> proxy;
    LayerSettings settings;
};

struct Connect final : Handle {
    Connect(std::shared_ptr<Handle> session, std::string host, std::uint16_t port);
    const std::string host;
    const std::uint16_t port;
    Session& session() const { return static_cast<Session&>(*parent); }
};

// The registry: handles handed out and not closed.
HINTERNET add(const std::shared_ptr<Handle>& handle);
std::shared_ptr<Handle> find(HINTERNET handle);
// The handle as its kind; ERROR_INVALID_HANDLE when it is not one.
template <typename T>
std::shared_ptr<T> findAs(HINTERNET handle, Handle::Kind kind)
{
    auto found = find(handle);
    if (!found || found->kind != kind) {
        setLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return std::static_pointer_cast<T>(found);
}
std::shared_ptr<Handle> take(HINTERNET handle);

// The proxy of an option's "host:port" or "http://host:port".
std::optional<Proxy> proxyOf(const std::u16string& text);
std::optional<std::string> utf8(const char16_t* text, std::size_t length = std::u16string::npos);
// WinHTTP's number for an error of the sockets; otherwise for the rest.
std::uint32_t errorNumberOf(const boost::system::error_code& error, std::uint32_t otherwise);

}  // namespace ostra::core::platform::winhttp
