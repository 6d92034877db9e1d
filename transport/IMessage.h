#pragma once

#include <string>

namespace ostra::core::network::utilities {

// One received WebSocket message, whole.
class IMessage {
public:
    virtual ~IMessage() = default;
    // The bytes as received.
    virtual const std::string& getPayload() const = 0;
    // The frame opcode: 1 text, 2 binary.
    virtual int getOpcode() const = 0;
};

}  // namespace ostra::core::network::utilities
