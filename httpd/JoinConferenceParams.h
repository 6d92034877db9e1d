#pragma once

// A conference that a web page asks the client to join. Every field points to
// a NUL-terminated string (empty when the request lacks the key) that stays
// valid only during the sink call.
struct JoinConferenceParams {
    const char* token;
    const char* portal;
    const char* entry_method;
    const char* default_display_name;
    const char* password;
};
