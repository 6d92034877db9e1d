/*
 * Plays the websocket transport for the session tests. A test reports an event on a connection,
 * which runs the handler the session installed, while what the session sends, closes or configures
 * is recorded for the test to read back. FakeCore makes the connections, and starting one merely
 * records it, so the session sees no open until the test reports it. The refuse switches and hooks
 * make one step throw, as a failing transport would.
 */
#include "FakeTransport.h"

#include <boost/system/system_error.hpp>

namespace session_tests {

namespace {

class FakeMessage : public IMessage {
public:
    explicit FakeMessage(std::string payload) : payload_(std::move(payload)) {}
    const std::string& getPayload() const override { return payload_; }
    int getOpcode() const override { return 1; }

private:
    std::string payload_;
};

[[noreturn]] void refuse(boost::system::errc::errc_t error)
{
    throw boost::system::system_error(boost::system::errc::make_error_code(error));
}

}  // namespace

void FakeConnection::fail(boost::system::error_code error, uint16_t closeCode)
{
    // The error and close code are stored before the handler runs, because the handler may read
    // them back through getErrorCode and getCloseCode.
    error_ = error;
    closeCode_ = closeCode;
    call(failHandler_);
}

void FakeConnection::closeWith(uint16_t closeCode, std::string reason, boost::system::error_code error)
{
    error_ = error;
    closeCode_ = closeCode;
    closeReason_ = std::move(reason);
    call(closeHandler_);
}

void FakeConnection::receive(const std::string& payload)
{
    if (messageHandler_) {
        messageHandler_(shared_from_this(), std::make_shared<FakeMessage>(payload));
    }
}

std::vector<std::string> FakeConnection::sent() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return sent_;
}

std::vector<uint16_t> FakeConnection::closes() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return closes_;
}

void FakeConnection::send(const void* data, size_t length, int opcode)
{
    // Opcode 1 is a websocket text frame. Another opcode is refused just like a send on a lost
    // connection, and nothing is recorded.
    if (refuseSend || opcode != 1) {
        refuse(boost::system::errc::not_connected);
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    sent_.emplace_back(static_cast<const char*>(data), length);
}

void FakeConnection::close(uint16_t code, const std::string&)
{
    // Recording is the whole effect: the close handler does not run until the test calls
    // closeWith.
    const std::lock_guard<std::mutex> lock(mutex_);
    closes_.push_back(code);
}

void FakeConnection::setProxy(const std::string& uri)
{
    if (refuseProxy) {
        refuse(boost::system::errc::invalid_argument);
    }
    proxyUri = uri;
}

void FakeConnection::setProxyBasicAuth(const std::string& user, const std::string& password)
{
    proxyUser = user;
    proxyPassword = password;
}

void FakeConnection::call(const ConnectionHandler& handler)
{
    if (handler) {
        handler(shared_from_this());
    }
}

std::shared_ptr<IWebsocketConnection> FakeCore::createConnection(const std::string& url)
{
    if (refuseCreate) {
        refuseCreate();
    }
    made.push_back(std::make_shared<FakeConnection>(url));
    // The flag is copied at creation, so changing it on the core later leaves existing connections
    // as they are.
    made.back()->refuseProxy = refuseProxy;
    return made.back();
}

void FakeCore::connect(const std::shared_ptr<IWebsocketConnection>& connection)
{
    if (refuseStart) {
        refuseStart();
    }
    started.push_back(connection);
}

}  // namespace session_tests
