#pragma once

#include "session/IWBResponseHandler.h"
#include "session/LiveServerEnvelope.h"
#include "transport/IWebsocketConnection.h"

#include <boost/shared_ptr.hpp>
#include <picojson.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace libqorvwb {

// Numbers the requests of one connection set-up, puts them into the common
// envelope and keeps one response handler per request until its answer
// comes, the connection it went out on ends, or the registry is dropped.
class LiveRequestRegistry {
public:
    using Connection = std::shared_ptr<ostra::core::network::utilities::IWebsocketConnection>;
    using Handler = boost::shared_ptr<ostra::core::whiteboard::IWBResponseHandler>;

    // secret: the session's token, left out of the logged requests.
    LiveRequestRegistry(const std::string& from, const std::string& conference,
                        const std::string& secret = std::string());

    // The next sequence number, with the handler kept under it.
    double registerHandler(const Handler& handler, const Connection& connection);
    // Sends the request as text on the calling thread; `data`, when given,
    // writes its "data" member. When writing or sending throws, the handler
    // is dropped before the exception passes on.
    void sendRequest(const Connection& connection, picojson::object request,
                     const Handler& handler, const DataWriter& data = {});
    // Hands the "RESPONSE" to the handler waiting under its "sequence", once.
    void onResponse(ostra::core::whiteboard::LiveMessage& message);
    Handler takeHandler(const picojson::value& message);
    // The handlers of the requests that went out on the connection, taken out.
    std::vector<Handler> takeHandlersOf(const Connection& connection);
    std::vector<Handler> takeAllHandlers();

private:
    struct Waiting {
        Handler handler;
        std::weak_ptr<ostra::core::network::utilities::IWebsocketConnection> connection;
    };

    void dropHandler(double sequence);
    template <typename Predicate>
    std::vector<Handler> takeWhere(Predicate matches);

    std::recursive_mutex mutex_;
    std::uint32_t counter_ = 0;
    std::unordered_map<double, Waiting> handlers_;
    const std::string from_;
    const std::string conference_;
    const std::string secret_;
};

}  // namespace libqorvwb
