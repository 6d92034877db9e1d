#pragma once

#include "whiteboard/annotations/PointerAnnotation.h"
#include "whiteboard/tools/ITool.h"

#include <boost/shared_ptr.hpp>

namespace ostra::core::whiteboard {

// The presenter's pointer on the overlay temporary layer from entry to reset;
// every move is handed to the session, which thins what it sends. The reset
// only asks for the removal: the layer loses it when the echo comes back.
class PointerTool : public ITool {
public:
    using ITool::ITool;

    void reset() override;
    void mouseEnter(const WBFloatPoint& point) override;
    void mouseMove(const WBFloatPoint& point) override;

private:
    boost::shared_ptr<PointerAnnotation> annotation;
};

}  // namespace ostra::core::whiteboard
