#pragma once

#include "common/LazyEvent.h"
#include "whiteboard/annotations/IEditableTextAnnotation.h"
#include "whiteboard/annotations/TextAnnotation.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace ostra::core::whiteboard {

// A text from the text tool's click until commit or cancel; the tool that
// subscribed to onCommit and onCancel does the rest.
class EditableTextAnnotation : public virtual IEditableTextAnnotation, public TextAnnotation {
public:
    static constexpr std::uint32_t maxTextLength = 1000;

    EditableTextAnnotation(const WBFloatPoint& position, AnnotationColor color, float weight, std::string id);

    // Both fire their change event, also when the value stays the same.
    void setColor(AnnotationColor color) override;
    void setWeight(float weight) override;

    std::uint32_t getMaxTextLength() const override;
    void moveDelta(const WBFloatPoint& delta) override;
    void setText(const std::string& text) override;
    void cancel() override;
    void resetPosition() override;
    utils::Event<void(float)>& onChangeWeight() override;
    utils::Event<void(AnnotationColor)>& onChangeColor() override;

    // Fires onCommit.
    void commit() override;
    WBEditAnnotationType_tag getType() const override;

    utils::Event<void()>& onCommit();
    utils::Event<void()>& onCancel();
    void setPosition(float x, float y);
    // The finished text as it is sent: same ID, position, colour, weight and text.
    boost::shared_ptr<TextAnnotation> toTextAnnotation() const;

private:
    utils::LazyEvent<void(float)> changeWeightEvent;
    utils::LazyEvent<void(AnnotationColor)> changeColorEvent;
    utils::LazyEvent<void()> commitEvent;
    utils::LazyEvent<void()> cancelEvent;
};

}  // namespace ostra::core::whiteboard
