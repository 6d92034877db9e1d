#pragma once

#include <cstdint>
#include <string>

namespace libqorvwbWrapper::glue {

// Hands a string to the managed side as UTF-8 with a length. The text is
// copied into this thread's buffer, so it stays valid until the next call on
// the thread whatever happens to the core object; the caller copies it at once.
void putText(const std::string& value, const char** text, std::int32_t* size);

// A string that the managed side passes in; null with size 0 is the empty string.
std::string takeText(const char* text, std::int32_t size);

}  // namespace libqorvwbWrapper::glue
