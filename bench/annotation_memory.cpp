// Heap that a page keeps per stored annotation, for a mix of 8-point
// drawings, shapes and texts arriving in a "subscribePage" answer: the usable
// bytes and the number of allocations that the counted operator new counts,
// and beside them the allocator's own figure of what is in use (mallinfo2: chunk
// headers, alignment and pooled blocks included), which is the real footprint.
#include "CountedHeap.h"
#include "PageTexts.h"
#include "whiteboard/pages/ViewerCanvas.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ostra::bench;

constexpr int kAnnotations = 10000;

void BM_HeapBytesPerStoredAnnotation(benchmark::State& state)
{
    std::string text = subscribePageAnswer(kAnnotations);
    double perAnnotation = 0;
    double allocationsPerAnnotation = 0;
    double footprintPerAnnotation = 0;
    for (auto _ : state) {
        // A new page each time: what the page keeps for an ID is kept once.
        ReadySession ready;
        auto canvas = boost::make_shared<ViewerCanvas>();
        ready.page->setCanvas(canvas);
        ready.page->subscribePage("d1", "pg1");
        picojson::value sent;
        picojson::parse(sent, ready.core->last->lastSent);
        setNumberField(text, "sequence", static_cast<unsigned>(sent.get("sequence").get<double>()));
        const long long bytesBefore = liveBytes.load();
        const long long allocationsBefore = liveAllocations.load();
        const long long inUseBefore = inUse();
        ready.session->dispatchMessage(text);
        // Read as a front end reads it to draw.
        if (canvas->getAnnotations().size() != kAnnotations) {
            state.SkipWithError("the canvas was not filled");
            break;
        }
        perAnnotation = static_cast<double>(liveBytes.load() - bytesBefore) / kAnnotations;
        allocationsPerAnnotation = static_cast<double>(liveAllocations.load() - allocationsBefore) / kAnnotations;
        footprintPerAnnotation = static_cast<double>(inUse() - inUseBefore) / kAnnotations;
    }
    state.counters["bytes_per_annotation"] = perAnnotation;
    state.counters["allocations_per_annotation"] = allocationsPerAnnotation;
    state.counters["footprint_per_annotation"] = footprintPerAnnotation;
}

BENCHMARK(BM_HeapBytesPerStoredAnnotation)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
