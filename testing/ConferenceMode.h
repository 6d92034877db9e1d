#pragma once

#include "testing/LivePeer.h"

#include <picojson.h>

#include <string>

namespace ostra::testing {

// The live peer as a whiteboard server (testing/peer/livepeer/conference_mode.py):
// it keeps documents, pages, annotations and transforms, greets every new
// client with the document list, answers "subscribePage" and "getPageData"
// with the page and "getPageIndexData" with the document's page summary,
// relays edit operations and page transforms to every client (the sender's
// echo included) with the sender's "from", and answers "200", or "406" with
// the confirmed revision for a stale one. Scripted rules still come first.
class ConferenceMode {
public:
    // documentsJson: [{"id", "title", "pages": [{"id", page fields..., "annotations": [...]}]}]
    ConferenceMode(LivePeer& peer, const std::string& documentsJson);

    // The stored page: its fields with "annotations".
    picojson::object page(const std::string& documentID, const std::string& pageID);
    // Keeps back the responses to requests of that event until release().
    void hold(const std::string& event);
    // Sends what was kept back; answers how many.
    int release();

private:
    LivePeer& peer_;
};

}  // namespace ostra::testing
