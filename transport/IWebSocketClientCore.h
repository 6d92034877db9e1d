#pragma once

#include <memory>
#include <string>

namespace ostra::core::network::utilities {

class IWebsocketConnection;

// Makes connections and opens them; keep the core alive while its
// connections are in use (they hold no reference to it).
class IWebSocketClientCore {
public:
    virtual ~IWebSocketClientCore() = default;
    // Parses the URL and makes a connection that is not connected yet; throws
    // boost::system::system_error for a URL or scheme it does not take.
    virtual std::shared_ptr<IWebsocketConnection> createConnection(const std::string& url) = 0;
    // Starts the opening handshake and returns at once; the outcome arrives
    // through the connection's handlers. Only connections of this core.
    virtual void connect(const std::shared_ptr<IWebsocketConnection>& connection) = 0;
    // Applies to connections made afterwards.
    virtual void setUserAgent(const std::string& userAgent) = 0;
};

}  // namespace ostra::core::network::utilities
