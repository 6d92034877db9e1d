// What a page keeps for its annotations, against the conference peer: an
// annotation that has left the page leaves nothing behind on any participant
// however its removal's answer and echo cross, and a removal that the server
// answered takes the annotation off the canvas even when its echo never comes.
#include "ConferenceFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace page_tests {
namespace {

// How the server's answers and relays of A's edits come to A.
enum class Crossing {
    EchoFirst,      // each relay before its answer
    AnswerFirst,    // each answer before its relay
    EchoesHeldBack, // every answer at once, the relays only at the end
};

struct CrossingCase {
    const char* name;
    Crossing crossing;
};

std::ostream& operator<<(std::ostream& out, const CrossingCase& c)
{
    return out << c.name;
}

constexpr int kRounds = 8;

class AnnotationStateTest : public ConferenceTest {
protected:
    std::size_t keptBy(PageParticipant& participant)
    {
        std::size_t kept = 0;
        participant.onUi([&] { kept = participant.pageSession->annotationEntriesKept(); });
        return kept;
    }

    PageParticipant a{peer, "alice", "doc1", "page1"};
    PageParticipant b{peer, "bob", "doc1", "page1"};
};

class LeftAnnotationsTest : public AnnotationStateTest, public ::testing::WithParamInterface<CrossingCase> {};

// Each round: a pointer comes, moves and goes, and a text is written and
// undone; B watches. B's own text stays, so that a copy that came late
// would have something to go behind.
TEST_P(LeftAnnotationsTest, LeaveNothingKeptOnEitherSide)
{
    const auto theirs = sampleText("theirs");
    b.onUi([&] { b.pageSession->sendAnnotation(theirs); });
    ASSERT_TRUE(a.waitUntil([&] { return !a.editor->getCanvas()->isEmpty(); }));
    ASSERT_TRUE(b.sync());
    const std::size_t keptByA = keptBy(a);
    const std::size_t keptByB = keptBy(b);
    if (GetParam().crossing != Crossing::EchoFirst) {
        conference.answerFirst(GetParam().crossing == Crossing::EchoesHeldBack);
    }
    int added = 0;
    a.onUi([&] { a.editor->getCanvas()->onAddAnnotation().connect([&](auto) { ++added; }); });
    for (int i = 0; i < kRounds; ++i) {
        const auto pointer = pointerAt(static_cast<float>(i), 1);
        a.onUi([&] {
            a.pageSession->sendAnnotation(pointer);
            a.pageSession->sendAnnotation(sampleText("round"));
        });
        ASSERT_TRUE(a.sync());
        a.onUi([&] {
            pointer->push({5, 5});
            a.pageSession->sendAnnotation(pointer);
        });
        ASSERT_TRUE(a.sync());
        a.onUi([&] {
            a.pageSession->sendRemoveAnnotation(pointer);
            a.editor->undo();
        });
        ASSERT_TRUE(a.sync());
    }
    conference.release();
    ASSERT_TRUE(a.sync());
    ASSERT_TRUE(b.sync());

    const std::vector<std::string> left{theirs->getID()};
    a.onUi([&] {
        EXPECT_EQ(PageParticipant::ids(a.editor->getCanvas()), left);
        EXPECT_TRUE(a.editor->getOverlayTempCanvas()->isEmpty());
    });
    b.onUi([&] {
        EXPECT_EQ(PageParticipant::ids(b.editor->getCanvas()), left);
        EXPECT_TRUE(b.editor->getOverlayCanvas()->isEmpty());
    });
    EXPECT_EQ(added, kRounds) << "an echo that came late brought a removed text back";
    // What is kept is for B's text alone.
    EXPECT_EQ(keptBy(a), keptByA);
    EXPECT_EQ(keptBy(b), keptByB);
}

INSTANTIATE_TEST_SUITE_P(Crossings, LeftAnnotationsTest,
                         ::testing::Values(CrossingCase{"EchoFirst", Crossing::EchoFirst},
                                           CrossingCase{"AnswerFirst", Crossing::AnswerFirst},
                                           CrossingCase{"EchoesHeldBack", Crossing::EchoesHeldBack}),
                         [](const ::testing::TestParamInfo<CrossingCase>& info) { return std::string(info.param.name); });

// B clears the page while the answer to A's addition is still held back:
// the removal comes to A while its addition awaits its answer.
TEST_F(AnnotationStateTest, AnotherParticipantsClearLeavesNothingOfWhatWasUnderWay)
{
    const std::size_t keptByA = keptBy(a);
    const auto settled = sampleText("settled");
    a.onUi([&] { a.pageSession->sendAnnotation(settled); });
    ASSERT_TRUE(a.sync());
    conference.hold("editOperation");
    a.onUi([&] { a.pageSession->sendAnnotation(sampleText("under way")); });
    ASSERT_TRUE(b.waitUntil([&] { return b.editor->getCanvas()->getAnnotations().size() == 2; }));
    b.onUi([&] { b.editor->clearCanvas(); });
    ASSERT_TRUE(a.waitUntil([&] { return a.editor->getCanvas()->isEmpty(); }));
    conference.release();
    ASSERT_TRUE(a.sync());
    EXPECT_EQ(keptBy(a), keptByA);
    a.onUi([&] { EXPECT_TRUE(a.editor->getCanvas()->isEmpty()); });
}

// The connection goes after the server answered A's undos and before it
// relayed them: their echoes never come.
TEST_F(AnnotationStateTest, RemovalsAnsweredWithoutEchoTakeTheAnnotationsOffForGood)
{
    constexpr int kTexts = 4;
    a.onUi([&] {
        for (int i = 0; i < kTexts; ++i) {
            a.pageSession->sendAnnotation(sampleText("kept"));
        }
    });
    ASSERT_TRUE(b.waitUntil([&] { return b.editor->getCanvas()->getAnnotations().size() == kTexts; }));
    ASSERT_TRUE(a.sync());
    std::vector<std::string> left;
    a.onUi([&] { left = PageParticipant::ids(a.editor->getCanvas()); });
    left.resize(1);
    conference.answerFirst(true);
    for (int i = 1; i < kTexts; ++i) {
        a.onUi([&] { a.editor->undo(); });
        ASSERT_TRUE(a.sync());  // answered, not relayed
    }
    a.onUi([&] { EXPECT_EQ(PageParticipant::ids(a.editor->getCanvas()), left) << "before the echoes"; });

    loseAndReconnect(a);
    ASSERT_TRUE(a.sync());
    a.onUi([&] { EXPECT_EQ(PageParticipant::ids(a.editor->getCanvas()), left); });
    ASSERT_TRUE(b.waitUntil([&] { return PageParticipant::ids(b.editor->getCanvas()) == left; }));
    // With the last one gone nothing is kept, of the three either.
    a.onUi([&] { a.editor->undo(); });
    EXPECT_TRUE(a.waitUntil([&] { return a.editor->getCanvas()->isEmpty(); }));
    EXPECT_TRUE(b.waitUntil([&] { return b.editor->getCanvas()->isEmpty(); }));
    ASSERT_TRUE(a.sync());
    EXPECT_EQ(keptBy(a), 0u);
}

}  // namespace
}  // namespace page_tests
