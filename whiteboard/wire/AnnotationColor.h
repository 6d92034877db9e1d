#pragma once

#include <cstdint>

namespace ostra::core::whiteboard {

// Red in bits 24-31, green 16-23, blue 8-15, alpha 0-7 (255 is opaque black).
// Stored and forwarded, never interpreted; 32 bits whatever the platform's long is.
using AnnotationColor = std::uint32_t;

}  // namespace ostra::core::whiteboard
