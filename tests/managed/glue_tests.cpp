// The glue's C interface against a small fake annotation: what crosses to
// the managed side when the core throws, when a box is wrong, and when the
// handle of a managed callback object is freed.
#include "managed/glue/AnnotationApi.h"
#include "managed/glue/Box.h"

#include "whiteboard/annotations/ITextAnnotation.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;
using libqorvwbWrapper::glue::newBox;

// Throws from getText when told to; everything else is inert.
class FakeText : public ITextAnnotation {
public:
    // The two faults differ in what a handler can learn. standard throws a std::exception with a
    // text, while other throws a plain int, which a catch of std::exception does not match.
    enum class Fault { none, standard, other };
    Fault fault = Fault::none;

    const std::string& getText() const override
    {
        if (fault == Fault::standard) {
            throw std::runtime_error("core refused");
        }
        if (fault == Fault::other) {
            throw 42;
        }
        return text;
    }
    const std::string& getID() const override { return id; }
    void setID(const std::string&) override {}
    AnnotationColor getColor() const override { return 0; }
    void setColor(AnnotationColor) override {}
    float getWeight() const override { return 0; }
    void setWeight(float) override {}
    const WBFloatPoint& getInitialPoint() const override { return point; }
    void setInitialPoint(const WBFloatPoint&) override {}
    float getX() const override { return 0; }
    void setX(float) override {}
    float getY() const override { return 0; }
    void setY(float) override {}
    float getWidth() const override { return 0; }
    void setWidth(float) override {}
    float getHeight() const override { return 0; }
    void setHeight(float) override {}
    ostra::core::utils::Event<void(WBFloatPoint)>& onMove() override { return move; }
    void notifyMove(const WBFloatPoint& p) override { move(p); }
    void push(WBFloatPoint) override {}
    void commit() override {}
    void visit(AnnotationAcceptor&) override {}
    WBEditAnnotationType_tag getType() const override { return WB_EDIT_ANNOTATION_TYPE_TEXT; }

private:
    std::string text = "text";
    std::string id = "2_1";
    WBFloatPoint point{0, 0};
    ostra::core::utils::Event<void(WBFloatPoint)> move;
};

// Stands in for the managed side: counts frees and calls per handle.
std::map<qorvwbcli_handle, int> freed;
// Calls are kept in order of arrival, each with its point, so a test can look at the second call
// alone.
std::vector<std::pair<qorvwbcli_handle, qorvwbcli_point>> calls;

// The fixture holds the annotation twice: inside the box, as a client of the C interface would,
// and directly as fake, so that a test can set its fault or raise a move behind the box.
class GlueTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both records are globals, because the callbacks below capture nothing so that they can
        // serve as plain function pointers. Counts left by an earlier test would otherwise show up
        // in this one.
        freed.clear();
        calls.clear();
        qorvwbcli_bridge_functions functions{[](qorvwbcli_handle h) { ++freed[h]; },
                                             [](qorvwbcli_handle h, qorvwbcli_point p) { calls.emplace_back(h, p); }};
        ASSERT_EQ(qorvwbcli_bridge_register(&functions), QORVWBCLI_OK);
    }

    std::string lastError()
    {
        const char* text = nullptr;
        int32_t size = 0;
        qorvwbcli_last_error(&text, &size);
        // The string is built from pointer and size, so nothing here depends on a terminating
        // null.
        return std::string(text, static_cast<std::size_t>(size));
    }

    // fake must be declared before box, whose initialiser reads it. Members are initialised in the
    // order of their declaration.
    boost::shared_ptr<FakeText> fake = boost::make_shared<FakeText>();
    qorvwbcli_box* box = newBox(boost::shared_ptr<ITextAnnotation>(fake));

    // A test that releases the box itself must set it to null, or it would be released twice.
    void TearDown() override { qorvwbcli_box_release(box); }
};

TEST_F(GlueTest, WhatTheCoreThrowsBecomesAStatus)
{
    const char* text = nullptr;
    int32_t size = 0;
    struct Case {
        FakeText::Fault fault;
        qorvwbcli_status status;
        const char* message;
    };
    // The message of a std::exception crosses unchanged. An int carries no text, so a fixed one
    // takes its place, and the status tells the two cases apart.
    for (const auto& c : {Case{FakeText::Fault::standard, QORVWBCLI_CORE_ERROR, "core refused"},
                          Case{FakeText::Fault::other, QORVWBCLI_UNKNOWN_ERROR, "unknown exception"}}) {
        fake->fault = c.fault;
        EXPECT_EQ(qorvwbcli_text_text(box, &text, &size), c.status);
        EXPECT_EQ(lastError(), c.message);
    }
    // The same box is read again after both failures, which shows that a throw from the core does
    // not spoil it.
    fake->fault = FakeText::Fault::none;
    ASSERT_EQ(qorvwbcli_text_text(box, &text, &size), QORVWBCLI_OK);
    EXPECT_EQ(std::string(text, size), "text");
}

TEST_F(GlueTest, BadBoxesAreRefusedNotRead)
{
    // This box has the right kind for the text calls but holds no object. The background box
    // differs in kind, so kind and content can be tested apart.
    qorvwbcli_box* empty = nullptr;
    ASSERT_EQ(qorvwbcli_box_new_empty(QORVWBCLI_BOX_TEXT_ANNOTATION, &empty), QORVWBCLI_OK);
    qorvwbcli_box* background = nullptr;
    ASSERT_EQ(qorvwbcli_box_new_empty(QORVWBCLI_BOX_BACKGROUND_ANNOTATION, &background), QORVWBCLI_OK);
    const char* text = nullptr;
    int32_t size = 0;
    EXPECT_EQ(qorvwbcli_text_text(nullptr, &text, &size), QORVWBCLI_NULL_ARGUMENT);
    EXPECT_EQ(qorvwbcli_text_text(empty, &text, &size), QORVWBCLI_EMPTY_BOX);
    EXPECT_EQ(qorvwbcli_background_path(box, &text, &size), QORVWBCLI_WRONG_KIND);
    EXPECT_EQ(qorvwbcli_editable_text_cancel(box), QORVWBCLI_WRONG_KIND) << "a plain text is not editable";
    // Assignment needs boxes of matching kind: a text annotation may not go into a background box,
    // even an empty one.
    EXPECT_EQ(qorvwbcli_box_assign(background, box), QORVWBCLI_WRONG_KIND);
    EXPECT_EQ(qorvwbcli_box_new_empty(99, &empty), QORVWBCLI_WRONG_KIND);
    // The box is good here and only the place for the result is null. That gives the same status
    // as a null box.
    EXPECT_EQ(qorvwbcli_text_text(box, nullptr, &size), QORVWBCLI_NULL_ARGUMENT);
    qorvwbcli_box_release(empty);
    qorvwbcli_box_release(background);
    // Releasing null must do nothing. TearDown relies on it when a test has already given up its
    // box.
    qorvwbcli_box_release(nullptr);
}

TEST_F(GlueTest, ACallbackHandleIsFreedOnceWhenItsSlotIsDisconnected)
{
    qorvwbcli_connection* connection = nullptr;
    ASSERT_EQ(qorvwbcli_annotation_connect_move(box, 7, &connection), QORVWBCLI_OK);
    fake->notifyMove({1, 2});
    fake->notifyMove({3, 4});
    ASSERT_EQ(calls.size(), 2u);
    // The second move was {3, 4}, so its entry must hold handle 7 and x 3.
    EXPECT_EQ(calls[1].first, 7);
    EXPECT_EQ(calls[1].second.x, 3);
    EXPECT_TRUE(freed.empty()) << "the core's copies of the slot share the handle";
    qorvwbcli_connection_release(connection);
    // The whole map is compared, so the check fails if 7 is freed twice and also if another handle
    // is freed.
    EXPECT_EQ(freed, (std::map<qorvwbcli_handle, int>{{7, 1}}));
    fake->notifyMove({5, 6});
    EXPECT_EQ(calls.size(), 2u);
}

// A connect call takes over the handle even when it fails. The caller therefore must not free it
// after a refusal, or it would be freed twice.
TEST_F(GlueTest, ARefusedSubscriptionStillFreesItsHandle)
{
    qorvwbcli_connection* connection = nullptr;
    EXPECT_EQ(qorvwbcli_freehand_connect_add_point(box, 8, &connection), QORVWBCLI_WRONG_KIND);
    EXPECT_EQ(qorvwbcli_annotation_connect_move(box, 9, nullptr), QORVWBCLI_NULL_ARGUMENT);
    EXPECT_EQ(freed, (std::map<qorvwbcli_handle, int>{{8, 1}, {9, 1}}));
    // The refused move subscription must not leave a slot on the event, which would later call a
    // handle that is already freed.
    EXPECT_EQ(fake->onMove().num_slots(), 0u);
}

TEST_F(GlueTest, ReleasingTheBoxLastDropsTheSlotWithTheObject)
{
    qorvwbcli_connection* connection = nullptr;
    ASSERT_EQ(qorvwbcli_annotation_connect_move(box, 11, &connection), QORVWBCLI_OK);
    // fake still shares the annotation at this point. Only its reset below destroys the object,
    // and with it the event and the slot that holds handle 11.
    qorvwbcli_box_release(box);
    box = nullptr;
    fake.reset();
    EXPECT_EQ(freed, (std::map<qorvwbcli_handle, int>{{11, 1}}));
    // The connection outlives its event here. Its release must cope with that and must not free
    // the handle again, so the count stays at 1.
    qorvwbcli_connection_release(connection);
    EXPECT_EQ(freed[11], 1);
}

}  // namespace
