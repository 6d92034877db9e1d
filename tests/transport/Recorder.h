/*
 * Records what a connection's handlers report, so that a test can wait for an event and then check
 * what came with it. connectRecorded attaches the recorder before it connects. The handlers append
 * under one mutex and wake waitFor, and the getters copy their value out under the same mutex, so
 * handlers may run on another thread than the test.
 */
#pragma once

#include "transport/IMessage.h"
#include "transport/IWebsocketConnection.h"
#include "transport/WebSocketClient.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace transport_tests {

using ostra::core::network::utilities::IMessage;
using ostra::core::network::utilities::IWebsocketConnection;
using ostra::core::network::utilities::WebSocketClient;

// Sets all five handlers of a connection and keeps what they report, in order.
// Must outlive the connection's callbacks (declare it before the client).
class Recorder {
public:
    struct Message {
        std::string payload;
        int opcode;
    };

    void attach(IWebsocketConnection& connection)
    {
        connection.setOpenHandler([this](const auto&) { add("open"); });
        // Failing and closing go through end, which also reads the error and close details while
        // the connection is at hand.
        connection.setFailHandler([this](const auto& c) { end("fail", *c); });
        connection.setCloseHandler([this](const auto& c) { end("close", *c); });
        connection.setMessageHandler([this](const auto&, const std::shared_ptr<IMessage>& m) {
            std::lock_guard<std::mutex> lock(mutex_);
            messages_.push_back({m->getPayload(), m->getOpcode()});
            // Added under the same lock as the message itself, so whoever waits for "message"
            // finds the payload already in messages().
            events_.push_back("message");
            changed_.notify_all();
        });
        connection.setTerminateHandler([this](const auto&) { add("terminate"); });
    }

    // Bounded: false when the event has not come count times in time.
    bool waitFor(const std::string& event, size_t count = 1, std::chrono::seconds timeout = std::chrono::seconds(20))
    {
        // Events are never cleared, so count is the total since the recorder was made, and an
        // event that came before the call satisfies it at once. To wait for a second message, pass
        // 2.
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return occurrences(event) >= count; });
    }

    std::vector<std::string> events() const { return locked(events_); }
    std::vector<Message> messages() const { return locked(messages_); }
    boost::system::error_code error() const { return locked(error_); }
    uint16_t closeCode() const { return locked(closeCode_); }
    std::string closeReason() const { return locked(closeReason_); }

private:
    template <typename T>
    T locked(const T& value) const
    {
        // The parameter is a reference to the member, so the value is read only after the lock is
        // taken; the copy returned is made before it is released.
        std::lock_guard<std::mutex> lock(mutex_);
        return value;
    }

    // The caller must hold mutex_. Locking it here would deadlock, as waitFor calls this with the
    // lock held and std::mutex is not recursive.
    size_t occurrences(const std::string& event) const
    {
        size_t n = 0;
        for (const auto& e : events_) {
            n += e == event ? 1 : 0;
        }
        return n;
    }

    void add(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
        changed_.notify_all();
    }

    void end(const std::string& event, const IWebsocketConnection& connection)
    {
        // The details and the event change under one lock, so a test woken by "fail" or "close"
        // never reads details that are not there yet.
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = connection.getErrorCode();
        closeCode_ = connection.getCloseCode();
        closeReason_ = connection.getCloseReason();
        events_.push_back(event);
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
    std::vector<Message> messages_;
    boost::system::error_code error_;
    // Stays 0 until a fail or close is reported; a connection that fails before it opens reports
    // 1006, so the two can be told apart.
    uint16_t closeCode_ = 0;
    std::string closeReason_;
};

// Makes a connection to url that reports to recorder, lets prepare set it up
// further (proxy, headers, handlers of its own), and connects it.
inline std::shared_ptr<IWebsocketConnection> connectRecorded(
    WebSocketClient& client, Recorder& recorder, const std::string& url,
    const std::function<void(IWebsocketConnection&)>& prepare = nullptr)
{
    auto connection = client.createConnection(url);
    // Must come before connect, or an early failure could go unrecorded.
    recorder.attach(*connection);
    if (prepare) {
        prepare(*connection);
    }
    client.connect(connection);
    return connection;
}

}  // namespace transport_tests
