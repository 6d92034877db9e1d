// How the page's operations grow with the annotations it holds: 100 to
// 100,000, each with Google Benchmark's fitted order. Every single edit
// (canvas add, incoming ADD from another participant and this client's own
// echo that is not last, incoming TRANSFORM, single REMOVE, a local undo
// round) should be flat, with the canvas's list read after each as a front
// end reads it to draw; a clear echo, a local clear and a "subscribePage"
// answer grow with the page and are set against a bare parse or write of
// their own text (a "subscribePage" answer also against the session's own
// reader of it).
#include "PageTexts.h"
#include "RatioReporter.h"
#include "whiteboard/annotations/PointerAnnotation.h"
#include "whiteboard/annotations/TextAnnotation.h"
#include "whiteboard/pages/PageEditor.h"
#include "whiteboard/pages/ViewerCanvas.h"
#include "whiteboard/wire/JsonParse.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

using namespace ostra::bench;

constexpr int kMinAnnotations = 100;
constexpr int kMaxAnnotations = 100000;
// IDs that the edits bring, apart from those that fill the page.
constexpr int kFreshIds = 1 << 28;

const std::string& cachedAnswer(int count)
{
    static std::map<int, std::string> answers;
    auto& answer = answers[count];
    if (answer.empty()) {
        answer = subscribePageAnswer(count);
    }
    return answer;
}

// Fills the session's canvas with annotations 0 to count - 1, as the answer
// to its subscription does.
void fill(ReadySession& ready, int count)
{
    subscribeWith(ready, cachedAnswer(count));
}

// Edits that grow the page are taken back now and then, outside the timing,
// so that it keeps about the size it was given.
int batchFor(int count)
{
    return std::max(1, std::min(1024, count / 2));
}

// What a front end does between edits to draw the layer.
void readList(IViewerCanvas& canvas)
{
    const auto& listed = canvas.getAnnotations();
    benchmark::DoNotOptimize(listed.data());
    benchmark::DoNotOptimize(listed.size());
}

// An ADD of one annotation of the kind of ID i, its ID to be set.
std::string addText(int i, bool own)
{
    return editOperation("ADD", own, picojson::array{annotationJson(i)});
}

struct Page {
    explicit Page(int count) : canvas(boost::make_shared<ViewerCanvas>()), overlay(boost::make_shared<ViewerCanvas>())
    {
        followEdits(ready);
        ready.page->setCanvas(canvas);
        ready.page->setOverlayCanvas(overlay);
        fill(ready, count);
    }
    ReadySession ready;
    boost::shared_ptr<ViewerCanvas> canvas;
    boost::shared_ptr<ViewerCanvas> overlay;
};

void BM_CanvasAdd(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ViewerCanvas canvas;
    for (int i = 0; i < count; ++i) {
        canvas.addAnnotation(boost::make_shared<TextAnnotation>(annotationId(i)));
    }
    const int batch = batchFor(count);
    std::vector<boost::shared_ptr<IEditAnnotation>> fresh;
    for (int i = 0; i < batch; ++i) {
        fresh.push_back(boost::make_shared<TextAnnotation>(annotationId(kFreshIds + i)));
    }
    int added = 0;
    for (auto _ : state) {
        canvas.addAnnotation(fresh[added]);
        readList(canvas);
        if (++added == batch) {
            state.PauseTiming();
            for (; added > 0; --added) {
                canvas.removeAnnotationById(fresh[added - 1]->getID());
            }
            state.ResumeTiming();
        }
    }
    state.SetComplexityN(count);
}

// Another participant's new annotation, or the server's echo of one of this
// client's own that others have followed, which goes to the end. Every ADD
// brings an ID the page has not confirmed yet: a later one would be old.
void incomingAdd(benchmark::State& state, bool own)
{
    const int count = static_cast<int>(state.range(0));
    Page page(count);
    std::vector<std::string> texts;
    std::vector<TextField> ids;
    for (int kind = 0; kind < 3; ++kind) {
        texts.push_back(addText(kind, own));
        ids.emplace_back(texts.back(), annotationId(kind));
    }
    const int batch = batchFor(count);
    int next = kFreshIds;
    std::vector<std::string> batchIds;
    // This client's own annotations as it shows them before it sends them:
    // at the end of the page, so that each echo but the last is not last.
    auto showOwn = [&] {
        for (int i = 0; i < batch; ++i) {
            batchIds.push_back(annotationId(next++));
            page.canvas->addAnnotation(boost::make_shared<TextAnnotation>(batchIds.back()));
        }
    };
    if (own) {
        showOwn();
    }
    std::size_t done = 0;
    for (auto _ : state) {
        std::string id;
        if (own) {
            id = batchIds[done];
        } else {
            id = annotationId(next++);
            batchIds.push_back(id);
        }
        const int kind = id[0] - '0';
        ids[kind].set(texts[kind], id);
        page.ready.session->dispatchMessage(texts[kind]);
        readList(*page.canvas);
        if (++done == batchIds.size() && done == static_cast<std::size_t>(batch)) {
            state.PauseTiming();
            for (auto it = batchIds.rbegin(); it != batchIds.rend(); ++it) {
                page.canvas->removeAnnotationById(*it);
            }
            batchIds.clear();
            done = 0;
            if (own) {
                showOwn();
            }
            state.ResumeTiming();
        }
    }
    const std::size_t expected = static_cast<std::size_t>(count) + (own ? batch : done);
    if (page.canvas->getAnnotations().size() != expected) {
        state.SkipWithError("the page did not keep its size");
    } else if (own && done > 0 && page.canvas->getLastAnnotation()->getID() != batchIds[done - 1]) {
        state.SkipWithError("the echo did not go to the end");
    }
    state.SetComplexityN(count);
}

void BM_IncomingAddOther(benchmark::State& state) { incomingAdd(state, false); }
void BM_IncomingAddOwnEchoNotLast(benchmark::State& state) { incomingAdd(state, true); }

// Another participant's pointer moves, on an overlay of as many pointers.
void BM_IncomingTransform(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Page page(count);
    auto pointerId = [](int i) { return annotationId(3 * i).replace(0, 1, "3"); };
    for (int i = 0; i < count; ++i) {
        page.overlay->addAnnotation(boost::make_shared<PointerAnnotation>(pointerId(i)));
    }
    std::string text = editOperation("TRANSFORM", false, picojson::array{pointerEntry(pointerId(0), 0),
                                                                        pointerEntry(pointerId(0), kNumberPlaceholder)});
    const TextField first(text, pointerId(0));
    const TextField revision(text, kPlaceholderText);
    unsigned sent = 0;
    for (auto _ : state) {
        ++sent;
        const std::string id = pointerId(static_cast<int>(sent % count));
        first.set(text, id);
        revision.setNumber(text, sent);
        page.ready.session->dispatchMessage(text);
        readList(*page.overlay);
    }
    if (page.overlay->getAnnotations().size() != static_cast<std::size_t>(count)) {
        state.SkipWithError("the overlay changed its size");
    }
    state.SetComplexityN(count);
}

// Another participant removes the annotation that is first on the page.
void BM_IncomingRemove(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Page page(count);
    std::vector<boost::shared_ptr<IEditAnnotation>> removed;
    page.canvas->onRemoveAnnotation().connect([&removed](boost::shared_ptr<IEditAnnotation> a) { removed.push_back(a); });
    std::string text = editOperation("REMOVE", false, picojson::array{entry(annotationId(0), kNumberPlaceholder)});
    const TextField id(text, annotationId(0));
    const TextField revision(text, kPlaceholderText);
    const int batch = batchFor(count);
    unsigned sent = 0;
    for (auto _ : state) {
        id.set(text, annotationId(static_cast<int>(sent % count)));
        revision.setNumber(text, ++sent);
        page.ready.session->dispatchMessage(text);
        readList(*page.canvas);
        if (removed.size() == static_cast<std::size_t>(batch)) {
            state.PauseTiming();
            for (const auto& annotation : removed) {
                page.canvas->addAnnotation(annotation);
            }
            removed.clear();
            state.ResumeTiming();
        }
    }
    if (page.canvas->getAnnotations().size() + removed.size() != static_cast<std::size_t>(count)) {
        state.SkipWithError("not every REMOVE took its annotation");
    }
    state.SetComplexityN(count);
}

// The echo of this client's clear: one REMOVE listing every annotation, the
// last first, as the clear sends them; each entry's revision is checked.
std::string clearText(int count)
{
    picojson::array entries;
    for (int i = count - 1; i >= 0; --i) {
        entries.push_back(entry(annotationId(i), kNumberPlaceholder));
    }
    return editOperation("REMOVE", true, std::move(entries));
}

void BM_ClearEcho(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Page page(count);
    const std::vector<boost::shared_ptr<IEditAnnotation>> filled = page.canvas->getAnnotations();
    std::string text = clearText(count);
    const TextFields revision(text, kPlaceholderText);
    unsigned sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (page.canvas->isEmpty()) {
            for (const auto& annotation : filled) {
                page.canvas->addAnnotation(annotation);
            }
        }
        revision.setNumber(text, ++sent);
        state.ResumeTiming();
        page.ready.session->dispatchMessage(text);
        if (!page.canvas->isEmpty()) {
            state.SkipWithError("the clear left annotations");
            break;
        }
    }
    state.SetComplexityN(count);
}

void BM_ClearEchoBareParse(benchmark::State& state)
{
    const std::string text = clearText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        picojson::value value;
        benchmark::DoNotOptimize(picojson::parse(value, text));
    }
    state.SetComplexityN(state.range(0));
}

// The page editor's undo sends the removal of the last annotation; it leaves
// the page when the server's echo comes back.
void BM_UndoRound(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ReadySession ready;
    followEdits(ready);
    const auto editor = boost::make_shared<PageEditor>("pg1", WBFloatSize{800, 1000});
    editor->setPageViewerSession(ready.page);
    fill(ready, count);
    const auto canvas = editor->getCanvas();
    std::string text = editOperation("REMOVE", true, picojson::array{entry(annotationId(2), 0)});
    const TextField id(text, annotationId(2));
    const int batch = batchFor(count);
    int undone = 0;
    int fresh = kFreshIds;
    for (auto _ : state) {
        id.set(text, canvas->getLastAnnotation()->getID());
        editor->undo();
        ready.session->dispatchMessage(text);
        readList(*canvas);
        if (++undone == batch) {
            state.PauseTiming();
            // New IDs: the undone ones still wait for their response.
            for (; undone > 0; --undone) {
                canvas->addAnnotation(boost::make_shared<TextAnnotation>(annotationId(3 * fresh++ + 2)));
            }
            state.ResumeTiming();
        }
    }
    if (canvas->getAnnotations().size() + undone != static_cast<std::size_t>(count)) {
        state.SkipWithError("not every undo took its annotation");
    }
    state.SetComplexityN(count);
}

// This client's clear of the whole page, up to the text handed to the
// transport. The server's refusal, which frees the annotations and leaves
// them on the page for the next clear (a success would take them off),
// comes outside the timing.
struct LocalClear {
    explicit LocalClear(int count) : editor(boost::make_shared<PageEditor>("pg1", WBFloatSize{800, 1000}))
    {
        followEdits(ready);
        editor->setPageViewerSession(ready.page);
        fill(ready, count);
    }
    void answer() { answerLast(ready, refusal); }
    ReadySession ready;
    boost::shared_ptr<PageEditor> editor;
    std::string refusal = answerText(403, "Forbidden");
};

void BM_LocalClear(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    LocalClear page(count);
    for (auto _ : state) {
        page.editor->clearCanvas();
        state.PauseTiming();
        page.answer();
        state.ResumeTiming();
    }
    picojson::value sent;
    picojson::parse(sent, page.ready.core->last->lastSent);
    if (sent.get("data").get("data").get<picojson::array>().size() != static_cast<std::size_t>(count)) {
        state.SkipWithError("the clear did not list every annotation");
    }
    state.SetComplexityN(count);
}

void appendWhole(std::string& out, std::uint64_t value)
{
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

// The clear's request as it goes out, written the plainest fast way from
// the page's annotations (the last first) and their revisions: literals and
// to_chars, no value, no writer. The IDs need no escape.
std::string directClearText(const std::vector<boost::shared_ptr<IEditAnnotation>>& annotations,
                            const std::vector<std::uint32_t>& revisions, std::uint64_t sequence)
{
    std::string out;
    out.reserve(64 * annotations.size() + 256);
    out += R"({"conference":"conf1","data":{"data":[)";
    auto revision = revisions.begin();
    const char* open = R"({"id":")";
    for (auto it = annotations.rbegin(); it != annotations.rend(); ++it, ++revision) {
        out += open;
        out += (*it)->getID();
        out += R"(","revision":)";
        appendWhole(out, *revision);
        out += '}';
        open = R"(,{"id":")";
    }
    out += R"(],"documentID":"d1","pageID":"pg1","type":"REMOVE"},"dest":"server","event":"editOperation",)"
           R"("from":"p1","sequence":)";
    appendWhole(out, sequence);
    out += '}';
    return out;
}

// The same request written directly, checked against the one the editor sent.
void BM_LocalClearWriteDirect(benchmark::State& state)
{
    LocalClear page(static_cast<int>(state.range(0)));
    page.editor->clearCanvas();
    const std::string& sent = page.ready.core->last->lastSent;
    picojson::value request;
    picojson::parse(request, sent);
    std::vector<std::uint32_t> revisions;
    for (const picojson::value& entry : request.get("data").get("data").get<picojson::array>()) {
        revisions.push_back(static_cast<std::uint32_t>(entry.get("revision").get<double>()));
    }
    const auto sequence = static_cast<std::uint64_t>(request.get("sequence").get<double>());
    const auto& annotations = page.editor->getCanvas()->getAnnotations();
    if (directClearText(annotations, revisions, sequence) != sent) {
        state.SkipWithError("the direct text is not the text the editor sends");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(directClearText(annotations, revisions, sequence));
    }
    state.SetComplexityN(state.range(0));
}

void BM_SubscribePageToCanvas(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ReadySession ready;
    std::string text = cachedAnswer(count);
    for (auto _ : state) {
        state.PauseTiming();
        auto canvas = boost::make_shared<ViewerCanvas>();
        ready.page->setCanvas(canvas);
        ready.page->subscribePage("d1", "pg1");
        setNumberField(text, "sequence", lastSequence(ready));
        state.ResumeTiming();
        ready.session->dispatchMessage(text);
        if (canvas->getAnnotations().size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("the canvas was not filled");
            break;
        }
        state.PauseTiming();
        // Not part of the road, and neither is the allocator's merging of
        // what it freed, which glibc does at the next large allocation:
        // one is made here, so that it does not fall on the next answer.
        canvas.reset();
        std::free(std::malloc(4096));
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}

void BM_SubscribePageBareParse(benchmark::State& state)
{
    std::string text = cachedAnswer(static_cast<int>(state.range(0)));
    setNumberField(text, "sequence", 1);
    for (auto _ : state) {
        picojson::value value;
        benchmark::DoNotOptimize(picojson::parse(value, text));
    }
    state.SetComplexityN(state.range(0));
}

// The same text into a whole tree by the session's own reader, whose
// numbers are read in place rather than by picojson's strtod on a copy (the
// session parses so when it traces; otherwise it takes the page's
// annotations out as it parses).
void BM_SubscribePageOwnParse(benchmark::State& state)
{
    std::string text = cachedAnswer(static_cast<int>(state.range(0)));
    setNumberField(text, "sequence", 1);
    std::string error;
    for (auto _ : state) {
        picojson::value value;
        benchmark::DoNotOptimize(parseJson(text, value, error));
    }
    state.SetComplexityN(state.range(0));
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->RangeMultiplier(10)->Range(kMinAnnotations, kMaxAnnotations)->Complexity();
}

BENCHMARK(BM_CanvasAdd)->Apply(sizes);
BENCHMARK(BM_IncomingAddOther)->Apply(sizes);
BENCHMARK(BM_IncomingAddOwnEchoNotLast)->Apply(sizes);
BENCHMARK(BM_IncomingTransform)->Apply(sizes);
BENCHMARK(BM_IncomingRemove)->Apply(sizes);
BENCHMARK(BM_UndoRound)->Apply(sizes);
BENCHMARK(BM_ClearEcho)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearEchoBareParse)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocalClear)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LocalClearWriteDirect)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubscribePageToCanvas)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubscribePageBareParse)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubscribePageOwnParse)->Apply(sizes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    // Flat is a ratio near 1 of a large page to one of 1,000.
    for (const char* edit : {"BM_CanvasAdd", "BM_IncomingAddOther", "BM_IncomingAddOwnEchoNotLast",
                             "BM_IncomingTransform", "BM_IncomingRemove", "BM_UndoRound"}) {
        for (int count = 10000; count <= kMaxAnnotations; count *= 10) {
            pairs.emplace_back(std::string(edit) + "/" + std::to_string(count), std::string(edit) + "/1000");
        }
    }
    for (int count = kMinAnnotations; count <= kMaxAnnotations; count *= 10) {
        const std::string n = "/" + std::to_string(count);
        pairs.emplace_back("BM_ClearEcho" + n, "BM_ClearEchoBareParse" + n);
        pairs.emplace_back("BM_LocalClear" + n, "BM_LocalClearWriteDirect" + n);
        pairs.emplace_back("BM_SubscribePageToCanvas" + n, "BM_SubscribePageBareParse" + n);
        pairs.emplace_back("BM_SubscribePageToCanvas" + n, "BM_SubscribePageOwnParse" + n);
    }
    return ostra::bench::runWithRatios(argc, argv, pairs);
}
