#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ostra::core::whiteboard {

// A revision number as the server writes it in a "406" description: decimal
// digits only, within 32 bits. Anything else answers nothing, so a stray text
// can never wrap a revision counter.
std::optional<std::uint32_t> readRevisionText(const std::string& text);

}  // namespace ostra::core::whiteboard
