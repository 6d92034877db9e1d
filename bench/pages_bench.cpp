// The page's two heavy roads, each against picojson alone in the same run:
// a "subscribePage" answer of 10,000 annotations from its text to a filled
// page canvas (against a bare parse of the text), and a committed 1000-point
// stroke to the text handed to the transport (against writing that JSON).
#include "RatioReporter.h"
#include "ReadySession.h"
#include "whiteboard/annotations/FreehandAnnotation.h"
#include "whiteboard/pages/ViewerCanvas.h"

#include <boost/make_shared.hpp>
#include <picojson.h>

#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace ostra::core::whiteboard;

constexpr int kAnnotations = 10000;
constexpr int kStrokePoints = 1000;

picojson::value annotationJson(int i)
{
    picojson::object annotation;
    char id[40];
    std::snprintf(id, sizeof id, "%d_%032X", i % 3, static_cast<unsigned>(i));
    annotation["id"] = picojson::value(id);
    annotation["type"] = picojson::value(static_cast<double>(i % 3));
    annotation["position"] = picojson::value(picojson::object{{"x", picojson::value(10.5 + i)}, {"y", picojson::value(20.25)}});
    annotation["size"] = picojson::value(picojson::object{{"w", picojson::value(30.0)}, {"h", picojson::value(40.0)}});
    annotation["color"] = picojson::value(4278190335.0);
    annotation["weight"] = picojson::value(3.0);
    annotation["zOrder"] = picojson::value(1.0);
    picojson::object data;
    if (i % 3 == 0) {
        picojson::array points;
        for (int p = 0; p < 8; ++p) {
            points.emplace_back(picojson::object{{"x", picojson::value(p * 1.5)}, {"y", picojson::value(p * 0.5)}});
        }
        data["points"] = picojson::value(std::move(points));
    } else if (i % 3 == 1) {
        data["shapeType"] = picojson::value(2.0);
    } else {
        data["text"] = picojson::value("a short text");
    }
    annotation["data"] = picojson::value(std::move(data));
    return picojson::value(std::move(annotation));
}

// The answer, with room at the front for the request's sequence number.
std::string subscribePageAnswer()
{
    picojson::array annotations;
    for (int i = 0; i < kAnnotations; ++i) {
        annotations.push_back(annotationJson(i));
    }
    picojson::object page{{"id", picojson::value("pg1")}, {"background", picojson::value("")},
                          {"contentType", picojson::value("")}, {"memo", picojson::value("")},
                          {"scale", picojson::value(1.0)},
                          {"size", picojson::value(picojson::object{{"w", picojson::value(1000.0)}, {"h", picojson::value(800.0)}})},
                          {"position", picojson::value(picojson::object{{"x", picojson::value(0.0)}, {"y", picojson::value(0.0)}})},
                          {"annotations", picojson::value(std::move(annotations))}};
    picojson::object rest{{"event", picojson::value("RESPONSE")}, {"code", picojson::value(200.0)},
                          {"description", picojson::value("OK")}, {"data", picojson::value(std::move(page))}};
    const std::string body = picojson::value(std::move(rest)).serialize();
    return R"({"sequence":          ,)" + body.substr(1, body.size() - 2) + "}";
}

void setSequence(std::string& text, unsigned sequence)
{
    char digits[11];
    std::snprintf(digits, sizeof digits, "%10u", sequence);
    text.replace(12, 10, digits);
}

void BM_SubscribePageToCanvas(benchmark::State& state)
{
    ostra::bench::ReadySession ready;
    std::string text = subscribePageAnswer();
    unsigned sequence = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto canvas = boost::make_shared<ViewerCanvas>();
        ready.page->setCanvas(canvas);
        ready.page->subscribePage("d1", "pg1");
        setSequence(text, ++sequence);
        state.ResumeTiming();
        ready.session->dispatchMessage(text);
        if (canvas->getAnnotations().size() != kAnnotations) {
            state.SkipWithError("the canvas was not filled");
            break;
        }
        state.PauseTiming();
        canvas.reset();  // not part of the road
        state.ResumeTiming();
    }
}

void BM_SubscribePageBareParse(benchmark::State& state)
{
    std::string text = subscribePageAnswer();
    setSequence(text, 1);
    for (auto _ : state) {
        picojson::value value;
        benchmark::DoNotOptimize(picojson::parse(value, text));
    }
}

// Heap bytes that a canvas of 10,000 server annotations keeps, per annotation.
void BM_MemoryPerStoredAnnotation(benchmark::State& state)
{
    ostra::bench::ReadySession ready;
    std::string text = subscribePageAnswer();
    unsigned sequence = 0;
    double perAnnotation = 0;
    for (auto _ : state) {
        auto canvas = boost::make_shared<ViewerCanvas>();
        ready.page->setCanvas(canvas);
        ready.page->subscribePage("d1", "pg1");
        setSequence(text, ++sequence);
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        ready.session->dispatchMessage(text);
        const std::size_t after = mallinfo2().uordblks;
        perAnnotation = static_cast<double>(after - before) / kAnnotations;
    }
    state.counters["bytes_per_annotation"] = perAnnotation;
}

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
    ostra::bench::ReadySession ready;
    auto canvas = boost::make_shared<ViewerCanvas>();
    ready.page->setCanvas(canvas);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto stroke = pushedStroke(++n);
        state.ResumeTiming();
        stroke->commit();
        ready.page->sendAnnotation(stroke);
    }
    if (ready.core->last->lastSent.find("\"editOperation\"") == std::string::npos) {
        state.SkipWithError("no edit operation went out");
    }
}

void BM_StrokeWriteJson(benchmark::State& state)
{
    ostra::bench::ReadySession ready;
    ready.page->setCanvas(boost::make_shared<ViewerCanvas>());
    const auto stroke = pushedStroke(1);
    stroke->commit();
    ready.page->sendAnnotation(stroke);
    picojson::value request;
    picojson::parse(request, ready.core->last->lastSent);
    for (auto _ : state) {
        benchmark::DoNotOptimize(request.serialize());
    }
}

BENCHMARK(BM_SubscribePageToCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubscribePageBareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerStoredAnnotation)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StrokeCommitToTransport)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeWriteJson)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return ostra::bench::runWithRatios(argc, argv,
                                       {{"BM_SubscribePageToCanvas", "BM_SubscribePageBareParse"},
                                        {"BM_StrokeCommitToTransport", "BM_StrokeWriteJson"}});
}
