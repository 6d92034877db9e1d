#pragma once

#include <picojson.h>

#include <optional>
#include <string>

// The writer of everything this client sends to the live server: a message's
// own members ("event", "dest" where it has one, "data"), then the common
// envelope around it.
namespace libqorvwb {

picojson::object requestOf(const char* event);
picojson::object requestTo(const char* event, const char* dest);
picojson::object withData(picojson::object message, picojson::value data);

// The message with "from" and "conference", and "sequence" when it is a
// request that waits for its "RESPONSE".
picojson::value inEnvelope(picojson::object message, const std::string& from,
                           const std::string& conference,
                           std::optional<double> sequence = std::nullopt);

}  // namespace libqorvwb
