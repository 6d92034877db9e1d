// A committed 1000-point stroke to the text handed to the transport, against
// writing the same JSON with picojson in the same run. The page's answer to
// "subscribePage" is measured with the page's size in page_scale_bench.
#include "PageTexts.h"
#include "RatioReporter.h"
#include "whiteboard/annotations/FreehandAnnotation.h"
#include "whiteboard/pages/ViewerCanvas.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace ostra::bench;

constexpr int kStrokePoints = 1000;

// The number becomes part of the id, so strokes made with different numbers have different ids.
// For n = 1 the id is "0_" and 31 zeros followed by a 1, which is 34 characters and fits the
// buffer with its end mark.
boost::shared_ptr<FreehandAnnotation> pushedStroke(int n)
{
    char id[40];
    std::snprintf(id, sizeof id, "0_%032X", static_cast<unsigned>(n));
    auto stroke = boost::make_shared<FreehandAnnotation>(id);
    stroke->setColor(255);
    stroke->setWeight(3);
    for (int i = 0; i < kStrokePoints; ++i) {
        stroke->push({100.25F + i * 0.75F, 200.5F + 40.0F * std::sin(i * 0.05F)});
    }
    return stroke;
}

void BM_StrokeCommitToTransport(benchmark::State& state)
{
    ReadySession ready;
    auto canvas = boost::make_shared<ViewerCanvas>();
    ready.page->setCanvas(canvas);
    int n = 0;
    for (auto _ : state) {
        // Building the 1000 points stays outside the measured time, which covers only the commit
        // and the send. Each pass gets a new stroke, so none is committed twice.
        state.PauseTiming();
        const auto stroke = pushedStroke(++n);
        state.ResumeTiming();
        stroke->commit();
        ready.page->sendAnnotation(stroke);
    }
    // Looks at the last text only, after the loop, so a send that put nothing out is reported as
    // an error and not as a fast result.
    if (ready.core->last->lastSent.find("\"editOperation\"") == std::string::npos) {
        state.SkipWithError("no edit operation went out");
    }
}

void BM_StrokeWriteJson(benchmark::State& state)
{
    ReadySession ready;
    ready.page->setCanvas(boost::make_shared<ViewerCanvas>());
    const auto stroke = pushedStroke(1);
    stroke->commit();
    ready.page->sendAnnotation(stroke);
    // Parsing the text that was really sent gives the baseline the same members and points to
    // write. It happens once, before the timed loop.
    picojson::value request;
    picojson::parse(request, ready.core->last->lastSent);
    for (auto _ : state) {
        benchmark::DoNotOptimize(request.serialize());
    }
}

BENCHMARK(BM_StrokeCommitToTransport)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeWriteJson)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return ostra::bench::runWithRatios(argc, argv,
                                       {{"BM_StrokeCommitToTransport", "BM_StrokeWriteJson"}});
}
