#pragma once

#include "whiteboard/wire/JsonText.h"

#include <picojson.h>

#include <functional>
#include <optional>
#include <string>

// The writer of everything this client sends to the live server: a message's
// own members ("event", "dest" where it has one, "data"), then the common
// envelope around it.
namespace libqorvwb {

// Writes the value of a message's "data" straight into its text, so that a
// large payload never becomes a value first.
using DataWriter = std::function<void(ostra::core::whiteboard::wire::JsonText&)>;

picojson::object requestOf(const char* event);
picojson::object requestTo(const char* event, const char* dest);
picojson::object withData(picojson::object message, picojson::value data);

// The message's text with "from" and "conference", and "sequence" when it is
// a request that waits for its "RESPONSE"; `data`, when given, writes its
// "data" member.
std::string envelopeText(picojson::object message, const std::string& from, const std::string& conference,
                         std::optional<double> sequence = std::nullopt, const DataWriter& data = {});

}  // namespace libqorvwb
