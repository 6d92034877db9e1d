// One undo of the page editor, with the server's refusal that leaves the
// annotation for the next round, on a page that still shows 100 annotations
// after 10,000 undos that the server answered and whose echoes never came,
// against the same undo on a page of 100 annotations that has had no
// removal. The earlier removals should cost the undo nothing: ratio 1.
#include "PageTexts.h"
#include "RatioReporter.h"
#include "whiteboard/pages/PageEditor.h"

namespace {

using namespace ostra::bench;

constexpr int kShown = 100;
constexpr int kAnswered = 10000;

struct UndoPage {
    explicit UndoPage(int answered) : editor(boost::make_shared<PageEditor>("pg1", WBFloatSize{800, 1000}))
    {
        followEdits(ready);
        editor->setPageViewerSession(ready.page);
        subscribeWith(ready, subscribePageAnswer(kShown + answered));
        std::string ok = answerText(200, "OK");
        for (int i = 0; i < answered; ++i) {
            editor->undo();
            answerLast(ready, ok);
        }
    }
    ReadySession ready;
    boost::shared_ptr<PageEditor> editor;
    std::string refusal = answerText(403, "Forbidden");
};

void undoRounds(benchmark::State& state, int answered)
{
    UndoPage page(answered);
    const unsigned before = lastSequence(page.ready);
    for (auto _ : state) {
        page.editor->undo();
        answerLast(page.ready, page.refusal);
    }
    if (lastSequence(page.ready) - before != state.iterations()) {
        state.SkipWithError("an undo sent nothing");
    }
}

void BM_UndoAfterAnsweredRemovals(benchmark::State& state) { undoRounds(state, kAnswered); }
void BM_UndoWithNoRemovalBefore(benchmark::State& state) { undoRounds(state, 0); }

BENCHMARK(BM_UndoAfterAnsweredRemovals);
BENCHMARK(BM_UndoWithNoRemovalBefore);

}  // namespace

int main(int argc, char** argv)
{
    return ostra::bench::runWithRatios(argc, argv, {{"BM_UndoAfterAnsweredRemovals", "BM_UndoWithNoRemovalBefore"}});
}
