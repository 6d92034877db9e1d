#pragma once

#include "client/WhiteboardClient.h"
#include "testing/ConferenceMode.h"
#include "testing/LivePeer.h"
#include "testing/UiThreadDispatcher.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace facade_tests {

using ostra::core::whiteboard::IHotDocumentDataStorage;
using ostra::core::whiteboard::WhiteboardClient;

// Three documents; d1 is published, on its first page.
extern const char* const kDocuments;

// Waits up to ten seconds; answers whether the condition came true.
bool waitUntil(const std::function<bool()>& condition);

// What the host heard, in order, from any thread.
class Journal {
public:
    explicit Journal(const ostra::testing::UiThreadDispatcher& ui) : ui_(ui) {}
    void add(const std::string& entry);
    std::vector<std::string> entries() const;
    bool has(const std::string& entry) const;
    std::size_t count(const std::string& entry) const;
    // Waits up to ten seconds; answers whether the entry came.
    bool waitFor(const std::string& entry) const;
    // The same for an entry that starts so.
    bool waitForStart(const std::string& prefix) const;
    bool allOnUiThread() const;

private:
    const ostra::testing::UiThreadDispatcher& ui_;
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
    bool allOnUiThread_ = true;
};

// The listed documents as "ID:state" (S standby, P published), uploads,
// which have no ID yet, as "title:U".
std::string describe(const boost::shared_ptr<IHotDocumentDataStorage>& storage);

// A host on the facade: its own user-interface thread, an event sink, and
// every event and sink call written into the journal.
class FacadeHost {
public:
    explicit FacadeHost(const std::string& participantID);
    ~FacadeHost();
    FacadeHost(const FacadeHost&) = delete;
    FacadeHost& operator=(const FacadeHost&) = delete;

    void onUi(const std::function<void()>& work);
    // Connects and waits for the document list.
    void join(ostra::testing::LivePeer& peer);
    // Writes "<name> true|false" when called.
    WhiteboardClient::ResultCallback result(const std::string& name);
    // The facade goes on the user-interface thread, as the host lets it go.
    void release();

    const std::string participantID;
    const boost::shared_ptr<ostra::testing::UiThreadDispatcher> dispatcher;
    Journal journal;
    boost::shared_ptr<WhiteboardClient> client;
    boost::shared_ptr<IWBEventSink> sink;
};

}  // namespace facade_tests
