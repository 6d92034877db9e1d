#pragma once

#include "whiteboard/wire/LiveMessage.h"

#include <string>

namespace ostra::core::whiteboard {

// Takes the live server's answer to one request to its requester.
class IWBResponseHandler {
public:
    // The whole "RESPONSE" message, the handler's to take parts of.
    virtual void response(LiveMessage& message) = 0;
    virtual ~IWBResponseHandler() = default;
    // The answer cannot come any more (its connection ended, or a new
    // connection replaced the registry that waited for it). The requester is
    // called once with a record holding only this code and description.
    virtual void noResponse(const std::string& code, const std::string& description) = 0;
};

}  // namespace ostra::core::whiteboard
