#pragma once

#include "whiteboard/annotations/AbstractEditAnnotation.h"

#include <string>

namespace ostra::core::whiteboard {

// Only names an annotation that is to be removed.
class RemoveAnnotation : public AbstractEditAnnotation {
public:
    explicit RemoveAnnotation(std::string id);

    void push(WBFloatPoint point) override;
    void commit() override;
    void visit(AnnotationAcceptor& acceptor) override;
    WBEditAnnotationType_tag getType() const override;
};

}  // namespace ostra::core::whiteboard
