#pragma once

#include "transport/IMessage.h"

#include <websocketpp/config/asio_client.hpp>

namespace ostra::core::network::utilities::websocketpp {

// A received message of either endpoint (both share the message type).
class Message final : public IMessage {
public:
    using LibraryMessage = ::websocketpp::config::asio_client::message_type::ptr;

    explicit Message(LibraryMessage message) : message_(std::move(message)) {}

    const std::string& getPayload() const override { return message_->get_payload(); }
    int getOpcode() const override { return message_->get_opcode(); }

private:
    const LibraryMessage message_;
};

}  // namespace ostra::core::network::utilities::websocketpp
