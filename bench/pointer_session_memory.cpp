// Heap that a page keeps for pointer sessions that have ended: this client's
// own (its pointer appears, is answered and echoed, then is removed, answered
// and echoed, the answer first every other time) and another participant's (its TRANSFORM and REMOVE relayed).
// The usable bytes that the counted operator new holds, and the allocator's
// footprint, after 100,000 more sessions than at the start, the start being a page that has seen 1,000, so
// that the maps' first growth is not counted; no growth is the target.
#include "CountedHeap.h"
#include "PageTexts.h"
#include "whiteboard/annotations/PointerAnnotation.h"
#include "whiteboard/pages/ViewerCanvas.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ostra::bench;

constexpr int kWarmUp = 1000;
constexpr int kSessions = 100000;

std::string pointerId(int i)
{
    return annotationId(3 * i).replace(0, 1, "3");
}

struct Page {
    Page() : overlay(boost::make_shared<ViewerCanvas>()), own(boost::make_shared<ViewerCanvas>())
    {
        followEdits(ready);
        ready.page->setOverlayCanvas(overlay);
        ready.page->setOverlayTempCanvas(own);
    }
    ReadySession ready;
    boost::shared_ptr<ViewerCanvas> overlay;
    boost::shared_ptr<ViewerCanvas> own;
    std::string ok = answerText(200, "OK");
};

void ownSession(Page& page, int i)
{
    const std::string id = pointerId(i);
    auto pointer = boost::make_shared<PointerAnnotation>(id);
    pointer->setInitialPoint({5, 7});
    pointer->push({5, 7});
    page.ready.page->sendAnnotation(pointer);
    page.ready.session->dispatchMessage(
        editOperation("TRANSFORM", true, picojson::array{pointerEntry(id, 0), pointerEntry(id, 1)}));
    answerLast(page.ready, page.ok);
    page.ready.page->sendRemoveAnnotation(pointer);
    // Every other removal is answered before its echo comes, as the live
    // server may.
    const std::string echo = editOperation("REMOVE", true, picojson::array{entry(id, 2)});
    if (i % 2 == 0) {
        page.ready.session->dispatchMessage(echo);
        answerLast(page.ready, page.ok);
    } else {
        answerLast(page.ready, page.ok);
        page.ready.session->dispatchMessage(echo);
    }
}

void otherSession(Page& page, int i)
{
    const std::string id = pointerId(i);
    page.ready.session->dispatchMessage(
        editOperation("TRANSFORM", false, picojson::array{pointerEntry(id, 0), pointerEntry(id, 1)}));
    page.ready.session->dispatchMessage(editOperation("REMOVE", false, picojson::array{entry(id, 2)}));
}

void keptBySessions(benchmark::State& state, void (*session)(Page&, int))
{
    long long kept = 0;
    long long footprint = 0;
    for (auto _ : state) {
        Page page;
        int i = 0;
        for (; i < kWarmUp; ++i) {
            session(page, i);
        }
        const long long before = liveBytes.load();
        const long long inUseBefore = inUse();
        for (; i < kWarmUp + kSessions; ++i) {
            session(page, i);
        }
        kept = liveBytes.load() - before;
        footprint = inUse() - inUseBefore;
        if (!page.overlay->isEmpty() || !page.own->isEmpty()) {
            state.SkipWithError("a pointer stayed on its overlay");
            break;
        }
    }
    state.counters["bytes_kept_per_100000_sessions"] = static_cast<double>(kept);
    state.counters["footprint_per_100000_sessions"] = static_cast<double>(footprint);
}

void BM_OwnPointerSessions(benchmark::State& state) { keptBySessions(state, ownSession); }
void BM_OtherPointerSessions(benchmark::State& state) { keptBySessions(state, otherSession); }

BENCHMARK(BM_OwnPointerSessions)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OtherPointerSessions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
