// A front end's slot that throws from a layer event while a tool places what
// it draws, over the real transport: the exception is logged and goes no
// further, the drawing still goes out to the others, and the tool goes on
// working.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "testing/LogCapture.h"
#include "tests/documents/DocumentFixture.h"
#include "tests/documents/Placings.h"

namespace document_tests {
namespace {

class ThrowingSlotTest : public DocumentTest, public ::testing::WithParamInterface<Placing> {
protected:
    ThrowingSlotTest()
    {
        a.open("doc1");
        b.open("doc1");
    }

    std::size_t adds()
    {
        std::size_t count = 0;
        for (const auto& operation : requests(a, "editOperation")) {
            count += operation.at("data").get("type").get<std::string>() == "ADD" ? 1 : 0;
        }
        return count;
    }

    ostra::testing::LogCapture log;
    // Heard by the slots, which live as long as A's page does.
    int thrown = 0;
    int after = 0;
    DocumentParticipant a{peer, "alice"};
    DocumentParticipant b{peer, "bob"};
};

TEST_P(ThrowingSlotTest, TheDrawingGoesOutAndTheToolKeepsWorking)
{
    a.onUi([&] {
        const auto page = a.editor->getCurrentPageEditor();
        placedEvent(*page, GetParam().event).connect([this](boost::shared_ptr<IEditAnnotation>) {
            ++thrown;
            throw std::runtime_error("the front end failed");
        });
        // The slots after it still hear.
        placedEvent(*page, GetParam().event).connect([this](boost::shared_ptr<IEditAnnotation>) {
            ++after;
        });
        EXPECT_NO_THROW(drawAndPlace(*a.editor, page, GetParam().tool));
        EXPECT_EQ(after, 1);
        EXPECT_NO_THROW(drawAndPlace(*a.editor, page, GetParam().tool));
        EXPECT_EQ(after, 2);
        // Within one turn of the user-interface thread, which A's echoes wait for.
        EXPECT_EQ(thrown, 2);
    });
    EXPECT_TRUE(log.mentions("The host's code threw : the front end failed"));
    ASSERT_TRUE(a.sync());
    EXPECT_EQ(adds(), 2u);
    EXPECT_TRUE(b.waitUntil(
        [&] { return DocumentParticipant::ids(b.page("p2")->getCanvas()).size() == 2; }));
}

INSTANTIATE_TEST_SUITE_P(Tools, ThrowingSlotTest, everyPlacing(), placingName);

}  // namespace
}  // namespace document_tests
