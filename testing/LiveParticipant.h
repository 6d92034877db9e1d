#pragma once

#include "session/LiveServerSession.h"
#include "testing/LivePeer.h"
#include "testing/UiThreadDispatcher.h"
#include "whiteboard/pages/IViewerCanvas.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace ostra::testing {

// One client of the conference peer: its own user-interface thread and a
// live session that is ready (its token is "token-" and the participant ID).
class LiveParticipant {
public:
    LiveParticipant(LivePeer& peer, const std::string& participantID);
    virtual ~LiveParticipant();

    LiveParticipant(const LiveParticipant&) = delete;
    LiveParticipant& operator=(const LiveParticipant&) = delete;

    // Runs work on the user-interface thread and waits for it.
    void onUi(const std::function<void()>& work);
    // Polls the condition on the user-interface thread until it holds, for at
    // most the given time; answers whether it held.
    bool waitUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Waits until every message the peer sent before now has been handled:
    // the answer to a fresh request comes after them.
    bool sync();

    // The IDs on a layer, in order (call on the user-interface thread).
    static std::vector<std::string> ids(const boost::shared_ptr<ostra::core::whiteboard::IViewerCanvas>& layer);

    const std::string participantID;
    boost::shared_ptr<UiThreadDispatcher> dispatcher;
    boost::shared_ptr<libqorvwb::LiveServerSession> session;
};

}  // namespace ostra::testing
