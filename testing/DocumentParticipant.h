#pragma once

#include "common/Downloader.h"
#include "testing/LiveParticipant.h"
#include "whiteboard/documents/DocumentEditor.h"
#include "whiteboard/documents/DocumentEditorSession.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ostra::testing {

// A client of the conference peer with a document editor as the facade makes
// one: its session connected, the editor initialised, and what its events and
// completed-initialisation calls brought recorded. Everything of the editor
// is used on the user-interface thread.
class DocumentParticipant : public LiveParticipant {
public:
    DocumentParticipant(LivePeer& peer, const std::string& participantID,
                        boost::shared_ptr<ostra::core::whiteboard::Downloader> downloader = {});
    ~DocumentParticipant() override;

    // Subscribes and waits for the completed-initialisation call.
    void open(const std::string& documentID);
    // The page editor of that ID; throws when there is none.
    boost::shared_ptr<ostra::core::whiteboard::IPageEditor> page(const std::string& pageID);
    std::vector<std::string> pageIDs();

    boost::shared_ptr<ostra::core::whiteboard::DocumentEditorSession> documentSession;
    boost::shared_ptr<ostra::core::whiteboard::DocumentEditor> editor;
    // User-interface thread only.
    struct Initialized {
        boost::shared_ptr<ostra::core::whiteboard::IPageEditor> page;
        std::uint32_t count = 0;
    };
    std::vector<Initialized> initialized;
    std::vector<ostra::core::whiteboard::IDocumentEditor::SubscribedDocumentData> subscribed;
    std::vector<std::string> changedPages;
    std::vector<std::string> addedPages;
    std::vector<std::vector<std::string>> removedPages;
};

}  // namespace ostra::testing
