/*
 * A plain width and height pair, zero by default and unchecked here.
 */
#pragma once

namespace ostra::core::whiteboard {

struct WBDoubleSize {
    double width = 0;
    double height = 0;
};

}  // namespace ostra::core::whiteboard
