// Pointer input on the way out, each against its baseline in the same run:
// a 1000-event freehand drag through the document editor, from mouseDown to
// the text handed to the transport at mouseUp (against building the same
// annotation and writing its JSON), and the latency from A's mouseUp to the
// annotation on B's canvas through the conference peer on loopback (against
// a bare websocketpp client sending the same text through the same peer to
// another bare client), with p50 and p99 of both.
#include "RatioReporter.h"
#include "ReadySession.h"
#include "testing/ConferenceMode.h"
#include "testing/DocumentParticipant.h"
#include "testing/LivePeer.h"
#include "testing/PeerRequests.h"
#include "whiteboard/annotations/FreehandAnnotation.h"
#include "whiteboard/documents/DocumentEditor.h"
#include "whiteboard/documents/DocumentEditorSession.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <picojson.h>
#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;
using Clock = std::chrono::steady_clock;

constexpr int kDrags = 998;  // with the press and the release, 1000 events

// A step relative to the previous position, not a place on the page. The first step is (0.75, 0),
// and y changes by at most 2 per step. From a press at (100, 100), 998 steps end at x = 848.5 and
// y stays below about 181, inside the 1000 by 800 page opened below.
WBFloatPoint dragDelta(int i)
{
    return {0.75F, 2.0F * std::sin(i * 0.05F)};
}

// A document editor on a ready session without a socket, its one page open.
struct OpenDocument {
    OpenDocument()
        : documentSession(boost::make_shared<DocumentEditorSession>(ready.session, nullptr)),
          editor(boost::make_shared<DocumentEditor>(ready.session, documentSession))
    {
        documentSession->connectLiveServerSession();
        editor->initialize();
        editor->subscribe(std::string("d1"));
        // No socket is there to answer the subscribe, so its response is dispatched by hand. The
        // sequence is fixed at 1, so a change in the requests sent before this point may need a
        // change here too. The page has to be open before the benchmark asks for the current page
        // editor.
        ready.session->dispatchMessage(
            R"({"event":"RESPONSE","sequence":1,"code":200,"description":"OK","data":{"isPublished":"true",)"
            R"("publishedPage":"pg1","document":{"id":"d1","title":"D","pageSummary":[{"id":"pg1","content":"",)"
            R"("contentType":"","size":{"w":1000,"h":800}}]}}})");
        editor->setTool(WB_TOOL_TYPE_FREE_HAND_DRAW);
    }

    // Members are initialized in the order declared here. The session must come first because the
    // two others are constructed from it, and the editor also takes the document session.
    ostra::bench::ReadySession ready;
    boost::shared_ptr<DocumentEditorSession> documentSession;
    boost::shared_ptr<DocumentEditor> editor;
};

void BM_FreehandDragToWire(benchmark::State& state)
{
    OpenDocument document;
    const auto canvas = document.editor->getCurrentPageEditor()->getCanvas();
    for (auto _ : state) {
        document.editor->mouseDown({100, 100}, 0);
        for (int i = 0; i < kDrags; ++i) {
            document.editor->mouseDraggedDelta(dragDelta(i), 0);
        }
        document.editor->mouseUp({500, 500}, 0);
        // Taking the finished stroke off again keeps the canvas at the same size for every pass.
        // Otherwise later passes would run with all earlier strokes still on it.
        state.PauseTiming();
        canvas->removeAnnotation(canvas->getLastAnnotation());  // not part of the road
        state.ResumeTiming();
    }
    if (document.ready.core->last->lastSent.find("\"editOperation\"") == std::string::npos) {
        state.SkipWithError("no edit operation went out");
    }
}

picojson::value number(double value)
{
    return picojson::value(value);
}

picojson::value pair(const char* first, double a, const char* second, double b)
{
    return picojson::value(picojson::object{{first, number(a)}, {second, number(b)}});
}

// Does by hand what the drag leads to: the same 998 steps, a commit and one edit request written
// as JSON, with no editor or session involved. The whole tree is rebuilt on each pass, so its cost
// belongs to the baseline.
void BM_FreehandBuildAndWriteJson(benchmark::State& state)
{
    for (auto _ : state) {
        auto stroke = boost::make_shared<FreehandAnnotation>("0_00000000000000000000000000000001");
        stroke->setInitialPoint({100, 100});
        stroke->setColor(255);
        stroke->setWeight(10);
        WBFloatPoint last{100, 100};
        stroke->push(last);
        for (int i = 0; i < kDrags; ++i) {
            const WBFloatPoint d = dragDelta(i);
            // push takes positions while dragDelta gives steps, so the steps are summed here. The
            // points begin (100, 100), (100.75, 100), (101.5, about 100.1), and with the first one
            // the stroke gets 999 pushes.
            last = {last.x + d.x, last.y + d.y};
            stroke->push(last);
        }
        // Committed before anything is read back, so the points and the position below are those
        // of the finished stroke.
        stroke->commit();
        picojson::array points;
        points.reserve(stroke->getPoints().size());
        for (const WBFloatPoint& p : stroke->getPoints()) {
            points.push_back(pair("x", p.x, "y", p.y));
        }
        picojson::object entry{{"id", picojson::value(stroke->getID())},
                               {"type", number(0)},
                               {"position", pair("x", stroke->getX(), "y", stroke->getY())},
                               {"size", pair("width", 0, "height", 0)},
                               {"color", number(stroke->getColor())},
                               {"weight", number(stroke->getWeight())},
                               {"zOrder", number(1)},
                               {"revision", number(0)},
                               {"data", picojson::value(picojson::object{{"points", picojson::value(std::move(points))}})}};
        picojson::object data{{"documentID", picojson::value("d1")},
                              {"pageID", picojson::value("pg1")},
                              {"type", picojson::value("ADD")},
                              {"data", picojson::value(picojson::array{picojson::value(std::move(entry))})}};
        picojson::object request{{"event", picojson::value("editOperation")}, {"dest", picojson::value("server")},
                                 {"data", picojson::value(std::move(data))},           {"sequence", number(3)},
                                 {"from", picojson::value("p1")},           {"conference", picojson::value("conf1")}};
        benchmark::DoNotOptimize(picojson::value(request).serialize());
    }
}

// Arrivals counted under a lock, each with its time.
class Arrivals {
public:
    void arrived()
    {
        // The time is taken before the lock, so waiting for the mutex does not lengthen the
        // measured latency.
        const auto now = Clock::now();
        const std::lock_guard<std::mutex> lock(mutex_);
        last_ = now;
        ++count_;
        changed_.notify_all();
    }

    // Waits for the count to pass `seen`; answers the time of that arrival.
    Clock::time_point waitPast(long seen)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The condition is checked before sleeping and after each wake-up, so an arrival that came
        // before this call is not missed. After 10 seconds without one, the wait ends in an
        // exception. If several have arrived, the time returned is that of the latest, so callers
        // send one message and wait for it before sending the next.
        if (!changed_.wait_for(lock, std::chrono::seconds(10), [&] { return count_ > seen; })) {
            throw std::runtime_error("nothing arrived");
        }
        return last_;
    }

    // Callers read this before they trigger a message and pass the result to waitPast. Read
    // afterwards, it could already include the arrival, and the wait would run into its timeout.
    long count()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }

private:
    // Guards count_ and last_, which a receiving thread writes and the benchmark thread reads.
    std::mutex mutex_;
    std::condition_variable changed_;
    long count_ = 0;
    Clock::time_point last_;
};

// Filled by the benchmarks under a name for each path and read by main after the run. A reference
// to one entry stays valid when another is added, because a std::map does not move its elements.
std::map<std::string, std::vector<double>>& latencies()
{
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

// One conference peer with both pairs of clients connected for the whole
// run, so that every relay goes to the same four connections on either side.
struct Conference {
    Conference() : conference(peer, R"([{"id":"doc1","title":"Doc","pages":[{"id":"p1"}]}])")
    {
        a = std::make_unique<ostra::testing::DocumentParticipant>(peer, "alice");
        b = std::make_unique<ostra::testing::DocumentParticipant>(peer, "bob");
        // Both participants open the document before the tool is set and before B's page is looked
        // up for its canvas.
        a->open("doc1");
        b->open("doc1");
        a->onUi([&] { a->editor->setTool(WB_TOOL_TYPE_FREE_HAND_DRAW); });
        b->onUi([&] {
            b->page("p1")->getCanvas()->onAddAnnotation().connect(
                [this](boost::shared_ptr<IEditAnnotation>) { onB.arrived(); });
        });
        bareB.open(peer.url("/?token=bareB"), [this](const std::string& text) {
            // Other messages may reach this client too, and counting them would end a wait too
            // early.
            if (text.find(R"("event":"editOperation")") != std::string::npos) {
                onBareB.arrived();
            }
        });
        bareA.open(peer.url("/?token=bareA"), [](const std::string&) {});
    }

    // A bare websocketpp client on its own thread.
    struct BareClient {
        using Client = ::websocketpp::client<::websocketpp::config::asio_client>;

        void open(const std::string& url, std::function<void(const std::string&)> onText)
        {
            // Logging is switched off so that writing log lines does not add to the latency.
            client.clear_access_channels(::websocketpp::log::alevel::all);
            client.clear_error_channels(::websocketpp::log::elevel::all);
            client.init_asio();
            client.set_open_handler([this](::websocketpp::connection_hdl) { opened.arrived(); });
            client.set_message_handler([onText](::websocketpp::connection_hdl, Client::message_ptr message) {
                onText(message->get_payload());
            });
            std::error_code error;
            connection = client.get_connection(url, error);
            client.connect(connection);
            // Started after connect, because run returns as soon as the client has no work left.
            // Waiting for the open handler then lets the caller send at once; if the connection
            // does not open in 10 seconds, waitPast throws.
            loop = std::thread([this] { client.run(); });
            opened.waitPast(0);
        }

        ~BareClient()
        {
            std::error_code error;
            // The connection is null if open was never called. The close uses the overload that
            // reports through an error code, so it does not throw from the destructor. The loop
            // ends once the connection has closed, and the thread must be joined because
            // destroying a joinable std::thread terminates the program.
            if (connection) {
                connection->close(1000, "", error);
            }
            if (loop.joinable()) {
                loop.join();
            }
        }

        Client client;
        Client::connection_ptr connection;
        std::thread loop;
        Arrivals opened;
    };

    // The peer is constructed first, since the conference and both participants are given it, and
    // is destroyed last. The bare clients come at the end, so their threads are joined before
    // onBareB, which their handler uses, goes away.
    ostra::testing::LivePeer peer;
    ostra::testing::ConferenceMode conference;
    std::unique_ptr<ostra::testing::DocumentParticipant> a;
    std::unique_ptr<ostra::testing::DocumentParticipant> b;
    Arrivals onB;
    Arrivals onBareB;
    BareClient bareA;
    BareClient bareB;
};

Conference& conference()
{
    // Built on the first call, which both benchmarks make before their loops, so connecting is not
    // measured.
    static Conference shared;
    return shared;
}

// Presses and makes ten moves but leaves the button down. The caller does the release itself and
// can time that alone.
void strokeUntilRelease(Conference& c)
{
    c.a->onUi([&] {
        c.a->editor->mouseDown({10, 10}, 0);
        for (int i = 0; i < 10; ++i) {
            c.a->editor->mouseDraggedDelta(dragDelta(i), 0);
        }
    });
}

void BM_MouseUpToOtherCanvas(benchmark::State& state)
{
    Conference& c = conference();
    auto& samples = latencies()["mouseUp to B's canvas"];
    for (auto _ : state) {
        strokeUntilRelease(c);
        // Read after the drag and before the release, so that the wait below ends with the
        // annotation this release adds.
        const long seen = c.onB.count();
        Clock::time_point start;
        c.a->onUi([&] {
            start = Clock::now();  // on A's user-interface thread, where the release arrives
            c.a->editor->mouseUp({20, 20}, 0);
        });
        const double seconds = std::chrono::duration<double>(c.onB.waitPast(seen) - start).count();
        // The benchmark is registered with manual time, so this value is what gets reported and
        // the drag before it does not count. The same value is kept for the percentiles.
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
}

void BM_BareClientsThroughConference(benchmark::State& state)
{
    Conference& c = conference();
    // The text that A's editor sends for such a stroke.
    strokeUntilRelease(c);
    c.a->onUi([&] { c.a->editor->mouseUp({20, 20}, 0); });
    const auto sent = ostra::testing::requestsOf(c.peer, ostra::testing::connectionOf(c.peer, "alice"), "editOperation");
    // The last edit request the peer holds from alice is the stroke just released. back() needs at
    // least one such request. Every pass sends this same text, id included, which does not matter
    // here because bare B counts messages and not annotations.
    const std::string text = picojson::value(sent.back()).serialize();
    auto& samples = latencies()["bare client to bare client"];
    for (auto _ : state) {
        const long seen = c.onBareB.count();
        const auto start = Clock::now();
        // send queues the frame and the client's own thread writes it, so the measured time
        // includes that handover.
        c.bareA.connection->send(text, ::websocketpp::frame::opcode::text);
        const double seconds = std::chrono::duration<double>(c.onBareB.waitPast(seen) - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
}

BENCHMARK(BM_FreehandDragToWire);
BENCHMARK(BM_FreehandBuildAndWriteJson);
// The fixed count and the manual time become part of the reported name. If either changes, the
// names given to runWithRatios in main must change with it.
BENCHMARK(BM_MouseUpToOtherCanvas)->UseManualTime()->Iterations(200);
BENCHMARK(BM_BareClientsThroughConference)->UseManualTime()->Iterations(200);

// Takes the samples by value because nth_element reorders them. The index is rounded down: for 200
// samples, 0.5 gives 99.5 and so index 99, and 0.99 gives 197.01 and so index 197, counted from
// the smallest.
double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty()) {
        // No latency can be negative, so main can tell this from a real result by testing for more
        // than zero.
        return -1;
    }
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + at, samples.end());
    return samples[at];
}

}  // namespace

int main(int argc, char** argv)
{
    // Must run before the percentiles are worked out, since the benchmarks fill the samples. Its
    // result is kept and becomes the exit code after the extra lines are printed.
    const int result = ostra::bench::runWithRatios(
        argc, argv,
        {{"BM_FreehandDragToWire", "BM_FreehandBuildAndWriteJson"},
         {"BM_MouseUpToOtherCanvas/iterations:200/manual_time",
          "BM_BareClientsThroughConference/iterations:200/manual_time"}});
    std::map<std::string, double> p50;
    for (const auto& [name, samples] : latencies()) {
        p50[name] = percentile(samples, 0.5);
        // Samples are in seconds, so 0.00025 is printed as 250 us.
        std::cout << name << ": p50 " << p50[name] * 1e6 << " us, p99 " << percentile(samples, 0.99) * 1e6
                  << " us over " << samples.size() << " samples\n";
    }
    // If a benchmark did not run, for instance because of a filter, its name is not in the map and
    // the lookup gives 0. The test below then leaves the ratio out and avoids a division by zero.
    // With 300 us against 200 us it prints 1.5.
    const double ours = p50["mouseUp to B's canvas"];
    const double bare = p50["bare client to bare client"];
    if (ours > 0 && bare > 0) {
        std::cout << "ratio at p50 = " << ours / bare << "\n";
    }
    return result;
}
