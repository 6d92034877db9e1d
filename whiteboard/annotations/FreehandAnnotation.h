#pragma once

#include "common/LazyEvent.h"
#include "whiteboard/annotations/AbstractEditAnnotation.h"
#include "whiteboard/annotations/IFreehandAnnotation.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ostra::core::whiteboard {

// A stroke. While it is drawn, pushed page points collect as drawn points;
// commit turns them into points relative to their bounding box's top-left
// corner, which becomes X and Y.
class FreehandAnnotation : public virtual IFreehandAnnotation, public AbstractEditAnnotation {
public:
    // Pushes beyond this many drawn points are dropped.
    static constexpr std::size_t maxDrawnPoints = 1001;

    explicit FreehandAnnotation(std::string id);

    utils::Event<void(WBFloatPoint)>& onAddPoint() override;
    void notifyAddPoint(WBFloatPoint point) override;
    const std::vector<WBFloatPoint>& getPoints() const override;

    void push(WBFloatPoint point) override;
    void commit() override;
    void visit(AnnotationAcceptor& acceptor) override;
    WBEditAnnotationType_tag getType() const override;

    // For annotations that arrive committed from the server.
    void setPoints(std::vector<WBFloatPoint> committed);

private:
    utils::LazyEvent<void(WBFloatPoint)> addPointEvent;
    bool hasBounds = false;
    float minX = 0;
    float minY = 0;
    std::vector<WBFloatPoint> points;
    std::vector<WBFloatPoint> drawnPoints;
};

}  // namespace ostra::core::whiteboard
