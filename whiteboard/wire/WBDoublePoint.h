/*
 * A plain coordinate pair, zero by default; wire::isFinite is its check before writing.
 */
#pragma once

namespace ostra::core::whiteboard {

struct WBDoublePoint {
    double x = 0;
    double y = 0;
};

}  // namespace ostra::core::whiteboard
