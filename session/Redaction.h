#pragma once

#include <picojson.h>

#include <string>

namespace libqorvwb {

// What stands in a log line where a secret was.
extern const char* const kRedacted;

// The message as compact JSON for the log, with the value of every "token"
// member left out, and the "publisher" of a "publishDocument" too (the
// facade compares it with the access token); a secret given is left out
// wherever else the text carries it (see withoutSecret).
std::string loggableMessage(const picojson::value& message, const std::string& secret = std::string());

// The trace line "Request Message Data : {0}" of a message going out, as
// the text that goes out; it is read back only when the line is written.
void logRequestMessage(const std::string& text, const std::string& secret = std::string());

// The text with every occurrence of the secret left out: as itself, as a
// JSON string writes it and percent-encoded as a URL carries it.
std::string withoutSecret(std::string text, const std::string& secret);

}  // namespace libqorvwb
