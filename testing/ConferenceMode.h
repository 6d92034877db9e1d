#pragma once

#include "testing/LivePeer.h"

#include <picojson.h>

#include <string>
#include <vector>

namespace ostra::testing {

// The live peer as a whiteboard server (testing/peer/livepeer/conference_mode.py):
// it keeps documents, pages, annotations and transforms, greets every new
// client with the document list, answers "subscribePage" and "getPageData"
// with the page and "getPageIndexData" with the document's page summary,
// relays edit operations and page transforms to every client (the sender's
// echo included) with the sender's "from", and then answers "200", or "406"
// with the confirmed revision for a stale one. It answers "subscribeDocument"
// with the document's page summaries and relays FOCUS, ADD and REMOVE page
// operations as "pageFocused", "pageAdded" and "pageRemoved" to every client.
// Scripted rules still come first.
class ConferenceMode {
public:
    // documentsJson: [{"id", "title", "publishedPage", "pages": [{"id", page fields..., "annotations": [...]}]}]
    ConferenceMode(LivePeer& peer, const std::string& documentsJson);

    // The stored page: its fields with "annotations".
    picojson::object page(const std::string& documentID, const std::string& pageID);
    // On the server's side, told to every client; an empty page ID makes one up.
    // Answers the new page's ID.
    std::string addPage(const std::string& documentID, const std::string& pageID = "");
    void removePages(const std::string& documentID, const std::vector<std::string>& pageIDs);
    // Keeps back the responses to requests of that event until release();
    // fresh ones (of requests that change nothing) are made at release.
    void hold(const std::string& event, bool fresh = false);
    // The next requests of that event are answered with the code and
    // change nothing on the server.
    void refuse(const std::string& event, double code, const std::string& description, int times = 1);
    // Answers each request before relaying it (the live server may); with
    // holdRelays the relayed events wait for release().
    void answerFirst(bool holdRelays = false);
    // Sends what was kept back, the responses first (the last first when
    // reversed); answers how many responses.
    int release(bool reversed = false);

private:
    LivePeer& peer_;
};

}  // namespace ostra::testing
