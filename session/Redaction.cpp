#include "session/Redaction.h"

#include "common/Log.h"

#include <spdlog/logger.h>

namespace libqorvwb {

const char* const kRedacted = "***";

namespace {

void redactTokens(picojson::value& value)
{
    if (value.is<picojson::object>()) {
        for (auto& [key, member] : value.get<picojson::object>()) {
            if (key == "token") {
                member = picojson::value(kRedacted);
            } else {
                redactTokens(member);
            }
        }
    } else if (value.is<picojson::array>()) {
        for (auto& element : value.get<picojson::array>()) {
            redactTokens(element);
        }
    }
}

void redactPublisher(picojson::value& message)
{
    if (!message.is<picojson::object>()) {
        return;
    }
    auto& members = message.get<picojson::object>();
    const auto event = members.find("event");
    const auto data = members.find("data");
    if (event == members.end() || data == members.end() || !data->second.is<picojson::object>()
        || event->second != picojson::value("publishDocument")) {
        return;
    }
    auto& dataMembers = data->second.get<picojson::object>();
    const auto publisher = dataMembers.find("publisher");
    if (publisher != dataMembers.end()) {
        publisher->second = picojson::value(kRedacted);
    }
}

}  // namespace

std::string loggableMessage(const picojson::value& message)
{
    picojson::value copy = message;
    redactTokens(copy);
    redactPublisher(copy);
    return copy.serialize();
}

void logRequestMessage(const picojson::value& message)
{
    ostra::core::utils::log([&](const boost::shared_ptr<spdlog::logger>& logger) {
        if (logger->should_log(spdlog::level::trace)) {
            logger->trace("Request Message Data : {0}", loggableMessage(message));
        }
    });
}

std::string withoutSecret(std::string text, const std::string& secret)
{
    if (secret.empty()) {
        return text;
    }
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
        text.replace(at, secret.size(), kRedacted);
        at += std::char_traits<char>::length(kRedacted);
    }
    return text;
}

}  // namespace libqorvwb
