#pragma once

#include "transport/IMessage.h"

#include <string>

namespace ostra::core::network::utilities::winHTTP {

// One received message, assembled from the receives of its fragments.
class Message final : public IMessage {
public:
    const std::string& getPayload() const override { return payload; }
    int getOpcode() const override { return opcode; }

    std::string payload;
    int opcode = 0;  // 1 text, 2 binary
};

}  // namespace ostra::core::network::utilities::winHTTP
