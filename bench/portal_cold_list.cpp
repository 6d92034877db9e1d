// A personal document list of 5,000 entries from the portal's answer text to
// the filled cold storage, against a bare picojson parse of the same text.
#include "RatioReporter.h"
#include "session/portal/PortalCompletion.h"
#include "session/portal/WBPortalActions.h"
#include "whiteboard/documents/ColdDocument.h"
#include "whiteboard/documents/ColdDocumentDataStorage.h"
#include "whiteboard/wire/JsonParse.h"

#include <boost/make_shared.hpp>
#include <picojson.h>

#include <string>

namespace {

using namespace ostra::core::whiteboard;
using portal::server::PSGetPersonalDocumentList_tag;

const std::string& answerText()
{
    // Built on the first call and kept for the whole run, so both benchmarks read the same bytes.
    // Both also fetch it before their loops, which keeps the building out of the measured time.
    static const std::string text = [] {
        std::string body = R"({"result":"OK","detail":{"status":200,"description":"ok"},"data":[)";
        for (int i = 0; i < 5000; ++i) {
            const std::string n = std::to_string(i);
            // The std::string around the first literal makes this a string concatenation; two
            // plain character pointers could not be added. Entry 38 gets the id "doc-38", the
            // owner "owner-1" (38 % 37), isOwner "false" because 38 is even, and the timestamp
            // "1700000038". Flags and times are written as JSON strings.
            body += (i ? "," : "") + std::string(R"({"id":"doc-)") + n + R"(","title":"Quarterly report )" + n
                    + R"(.pdf","owner":"owner-)" + std::to_string(i % 37) + R"(","isOwner":")"
                    + (i % 2 ? "true" : "false") + R"(","isPublic":"false","timestamp":")"
                    + std::to_string(1700000000 + i) + R"("})";
        }
        return body + "]}";
    }();
    return text;
}

std::size_t fillStorage(ColdDocumentDataStorage& storage, const std::string& text)
{
    picojson::value answer;
    std::string error;
    const bool json = parseJson(text, answer, error);
    WBActionGetPersonalDocumentList action("token", "conference");
    // A text that fails to parse does not end the function here. It is passed on as a status, and
    // the storage is then filled with whatever documents the record holds. The callback moves the
    // list out of the local action, which is not read again.
    const auto record = libqorvwb::completeAction<PSGetPersonalDocumentList_tag>(
        "WBActionGetPersonalDocumentList", action, answer, json ? N7_HTTP_OK : N7_HTTP_RESPONSE_PARSE_NG,
        [&](PSGetPersonalDocumentList_tag& filled) { filled.documents = std::move(action.documents); });
    auto items = boost::make_shared<ColdDocumentList>();
    items->reserve(record.documents.size());
    for (const auto& entry : record.documents) {
        items->push_back(boost::make_shared<ColdDocument>(ostra::core::utils::key_string(entry->documentID), entry->title,
                                                          entry->owner, entry->isOwner, entry->isPublic,
                                                          entry->timestamp, "conference",
                                                          boost::weak_ptr<libqorvwb::LiveServerSession>()));
    }
    storage.setDocumentList(items);
    return items->size();
}

void BM_AnswerToColdStorage(benchmark::State& state)
{
    const std::string& text = answerText();
    ColdDocumentDataStorage storage(nullptr);
    // One untimed pass checks the count first, so a run that loses entries stops with an error and
    // gives no timing for a shorter list.
    if (fillStorage(storage, text) != 5000) {
        state.SkipWithError("the answer did not fill the storage");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fillStorage(storage, text));
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}

void BM_PicojsonParseDirect(benchmark::State& state)
{
    const std::string& text = answerText();
    for (auto _ : state) {
        // Declared inside the loop, so each pass fills a new value and its destruction counts
        // towards the time as well.
        picojson::value value;
        benchmark::DoNotOptimize(picojson::parse(value, text));
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}

BENCHMARK(BM_AnswerToColdStorage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicojsonParseDirect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return ostra::bench::runWithRatios(argc, argv, {{"BM_AnswerToColdStorage", "BM_PicojsonParseDirect"}});
}
