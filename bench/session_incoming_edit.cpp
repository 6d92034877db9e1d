// An incoming "editOperation" of a 500-point stroke, from the received text to
// the fired event, against a bare picojson parse of the same text.
#include "RatioReporter.h"
#include "session/LiveServerSession.h"
#include "testing/InlineDispatcher.h"
#include "testing/SilentTransport.h"

#include <boost/make_shared.hpp>
#include <picojson.h>

#include <cmath>
#include <string>

namespace {

namespace lss = ostra::core::whiteboard::live::server;

const std::string& strokeMessage()
{
    // Serialized once on the first call and then shared, so both benchmarks read identical bytes
    // and neither loop pays for the building.
    static const std::string text = [] {
        picojson::array points;
        for (int i = 0; i < 500; ++i) {
            picojson::object point;
            point["x"] = picojson::value(100.25 + i * 0.75);
            // The curve stays within 40 of 200.5, so y lies between 160.5 and 240.5, while x runs
            // from 100.25 to 474.5 at the last point.
            point["y"] = picojson::value(200.5 + 40.0 * std::sin(i * 0.05));
            points.emplace_back(std::move(point));
        }
        picojson::object drawing;
        drawing["points"] = picojson::value(std::move(points));
        picojson::object annotation;
        annotation["id"] = picojson::value("0_0123456789ABCDEF0123456789ABCDEF");
        annotation["type"] = picojson::value(0.0);
        // These are the x of the first point and 200.5 - 40, the least y the curve can take, so no
        // point lies left of or above the position.
        annotation["position"] = picojson::value(picojson::object{{"x", picojson::value(100.25)}, {"y", picojson::value(160.5)}});
        annotation["size"] = picojson::value(picojson::object{{"width", picojson::value(0.0)}, {"height", picojson::value(0.0)}});
        // Larger than 2147483647, so a signed 32-bit integer could not hold it. Picojson keeps it
        // as a double without loss.
        annotation["color"] = picojson::value(4278190335.0);
        annotation["weight"] = picojson::value(3.0);
        annotation["zOrder"] = picojson::value(1.0);
        annotation["revision"] = picojson::value(0.0);
        annotation["data"] = picojson::value(std::move(drawing));
        picojson::object data;
        data["type"] = picojson::value("ADD");
        data["documentID"] = picojson::value("d1");
        data["pageID"] = picojson::value("pg1");
        data["data"] = picojson::value(picojson::array{picojson::value(std::move(annotation))});
        picojson::object message;
        message["event"] = picojson::value("editOperation");
        message["from"] = picojson::value("p2");
        message["conference"] = picojson::value("conf1");
        message["data"] = picojson::value(std::move(data));
        return picojson::value(std::move(message)).serialize();
    }();
    return text;
}

void BM_IncomingEditOperation(benchmark::State& state)
{
    const auto core = std::make_shared<ostra::testing::SilentCore>();
    const auto session =
        libqorvwb::LiveServerSession::create(boost::make_shared<ostra::testing::InlineDispatcher>(), core);
    // The connect comes before the use of core->last, and the open is reported before the first
    // message is dispatched.
    session->connectToLiveServer("ws://bench/", "conf1", "token", "p1");
    core->last->reportOpen();
    std::size_t points = 0;
    // Reads the points through the event's own data, which shows that the stroke came through
    // whole. at(0) throws if the event has no annotation.
    session->editOpAddEvent().connect([&](const lss::LSEditOpAddMsg_tag& added) {
        points += added.annotations.at(0).data.get("points").get<picojson::array>().size();
    });
    const std::string& text = strokeMessage();
    for (auto _ : state) {
        session->dispatchMessage(text);
    }
    // Every pass must add exactly 500 points. After 1000 passes the sum has to be 500000, so a
    // lost event, a doubled one or a shortened stroke ends in an error.
    if (points != 500 * static_cast<std::size_t>(state.iterations())) {
        state.SkipWithError("the event did not carry the stroke");
    }
}

void BM_PicojsonParse(benchmark::State& state)
{
    const std::string& text = strokeMessage();
    for (auto _ : state) {
        // A new value on each pass puts both building and freeing the tree into the baseline.
        picojson::value value;
        benchmark::DoNotOptimize(picojson::parse(value, text));
        benchmark::DoNotOptimize(value);
    }
}

BENCHMARK(BM_IncomingEditOperation);
BENCHMARK(BM_PicojsonParse);

}  // namespace

int main(int argc, char** argv)
{
    return ostra::bench::runWithRatios(argc, argv, {{"BM_IncomingEditOperation", "BM_PicojsonParse"}});
}
