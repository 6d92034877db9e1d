#pragma once

#include "testing/LiveParticipant.h"
#include "whiteboard/pages/PageEditor.h"
#include "whiteboard/pages/PageViewerSession.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ostra::testing {

// A client of the conference peer with one page's editor and its page viewer
// session, subscribed. Everything of the page is used on the user-interface
// thread.
class PageParticipant : public LiveParticipant {
public:
    // Waits for the page's answer unless told not to.
    PageParticipant(LivePeer& peer, const std::string& participantID,
                    const std::string& documentID, const std::string& pageID, bool waitForPage = true);
    ~PageParticipant() override;

    boost::shared_ptr<ostra::core::whiteboard::PageEditor> editor;
    boost::shared_ptr<ostra::core::whiteboard::PageViewerSession> pageSession;
    int pageDataCount = 0;  // user-interface thread only

private:
    std::string documentID_;
    std::string pageID_;
};

}  // namespace ostra::testing
