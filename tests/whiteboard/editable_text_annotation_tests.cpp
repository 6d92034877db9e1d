/*
 * Exercises the text annotation that can still be edited: its position, colour, weight and text,
 * and the signals that report changes. Setters store the value and the matching signal tells
 * listeners, while commit and cancel only signal and leave the state alone. When editing is over,
 * toTextAnnotation builds the plain text annotation from the current state.
 */
#include "whiteboard/annotations/EditableTextAnnotation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;

// Collects what the signals deliver, in order of arrival. The connected lambdas hold this, so a
// Recorder must stay where it was built for as long as the annotation may fire.
struct Recorder {
    std::vector<std::pair<float, float>> moves;
    std::vector<AnnotationColor> colors;
    std::vector<float> weights;
    int commits = 0;
    int cancels = 0;

    explicit Recorder(EditableTextAnnotation& text)
    {
        text.onMove().connect([this](WBFloatPoint p) { moves.emplace_back(p.x, p.y); });
        text.onChangeColor().connect([this](AnnotationColor c) { colors.push_back(c); });
        text.onChangeWeight().connect([this](float w) { weights.push_back(w); });
        text.onCommit().connect([this] { ++commits; });
        text.onCancel().connect([this] { ++cancels; });
    }
};

TEST(EditableTextAnnotation, StartsAtItsPosition)
{
    const EditableTextAnnotation text({10, 20}, 0xFF0000FFu, 14, "2_A");
    EXPECT_EQ(text.getID(), "2_A");
    EXPECT_EQ(text.getX(), 10);
    EXPECT_EQ(text.getY(), 20);
    EXPECT_EQ(text.getInitialPoint().y, 20);
    EXPECT_EQ(text.getColor(), 0xFF0000FFu);
    EXPECT_EQ(text.getWeight(), 14);
    EXPECT_EQ(text.getWidth(), 0);
    EXPECT_TRUE(text.getText().empty());
    EXPECT_EQ(text.getType(), WB_EDIT_ANNOTATION_TYPE_EDITABLE_TEXT);
}

// The signal carries the new position and not the delta: 10 + 2.5 = 12.5 and 10 - 1 = 9. The reset
// reports 0,0 and not the starting point 10,10.
TEST(EditableTextAnnotation, MovesAndResetsThroughOnMove)
{
    EditableTextAnnotation text({10, 10}, 255, 12, "2_A");
    Recorder recorder(text);
    text.moveDelta({2.5f, -1});
    EXPECT_EQ(text.getX(), 12.5f);
    EXPECT_EQ(text.getY(), 9);
    text.resetPosition();
    EXPECT_EQ(recorder.moves, (std::vector<std::pair<float, float>>{{12.5f, 9}, {0, 0}}));
    EXPECT_EQ(text.getInitialPoint().x, 10) << "the initial point stays";
}

TEST(EditableTextAnnotation, ColourAndWeightFireEvenWhenUnchanged)
{
    EditableTextAnnotation text({0, 0}, 255, 12, "2_A");
    Recorder recorder(text);
    // Calling through the base interface shows that the signals fire for callers that know only
    // IEditAnnotation.
    IEditAnnotation& asAnnotation = text;
    // The colour is 255 already, yet listeners must still be told.
    asAnnotation.setColor(255);
    asAnnotation.setWeight(20);
    EXPECT_EQ(recorder.colors, std::vector<AnnotationColor>{255});
    EXPECT_EQ(recorder.weights, std::vector<float>{20});
    EXPECT_EQ(text.getWeight(), 20);
}

TEST(EditableTextAnnotation, CommitAndCancelOnlyFire)
{
    EditableTextAnnotation text({1, 2}, 255, 12, "2_A");
    Recorder recorder(text);
    text.setText("hi");
    text.commit();
    text.cancel();
    EXPECT_EQ(recorder.commits, 1);
    EXPECT_EQ(recorder.cancels, 1);
    // Cancel neither restores nor empties the text; undoing the edit is left to whoever listens.
    EXPECT_EQ(text.getText(), "hi");
    EXPECT_EQ(text.getX(), 1);
}

// The limit of 1000 is only reported. setText does not cut the text, so a caller that needs the
// limit must apply it.
TEST(EditableTextAnnotation, KeepsTextsLongerThanItsReportedLimit)
{
    EditableTextAnnotation text({0, 0}, 255, 12, "2_A");
    text.setText(std::string(1500, 'x'));
    EXPECT_EQ(text.getText().size(), 1500u);
    EXPECT_EQ(text.getMaxTextLength(), 1000u);
}

// The id stays the same while the type changes. The move shifts the position from 3,4 to 4,5 but
// not the initial point, and the size of 50 by 60 is dropped, leaving 0 by 0.
TEST(EditableTextAnnotation, BecomesATextAnnotationWithoutItsSize)
{
    EditableTextAnnotation text({3, 4}, 0x80402010u, 18, "2_B");
    text.setText("Grüße");
    text.setWidth(50);
    text.setHeight(60);
    text.moveDelta({1, 1});
    const auto copy = text.toTextAnnotation();
    EXPECT_EQ(copy->getID(), "2_B");
    EXPECT_EQ(copy->getType(), WB_EDIT_ANNOTATION_TYPE_TEXT);
    EXPECT_EQ(copy->getInitialPoint().x, 3);
    EXPECT_EQ(copy->getX(), 4);
    EXPECT_EQ(copy->getY(), 5);
    EXPECT_EQ(copy->getColor(), 0x80402010u);
    EXPECT_EQ(copy->getWeight(), 18);
    EXPECT_EQ(copy->getText(), "Grüße");
    EXPECT_EQ(copy->getWidth(), 0);
    EXPECT_EQ(copy->getHeight(), 0);
}

}  // namespace
