#pragma once

#include "common/Downloader.h"
#include "whiteboard/documents/IHotDocument.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace ostra::core::whiteboard {

// Made with boost::make_shared.
class HotDocument : public IHotDocument {
public:
    // A document being uploaded: no session, conference or downloader yet.
    HotDocument(const std::string& id, const std::string& title);
    // A document of the conference, in standby.
    HotDocument(const utils::key_string& id, const std::string& title, const std::string& conferenceID,
                boost::shared_ptr<libqorvwb::LiveServerSession> session);

    void setId(const utils::key_string& id) override;
    void setTitle(const std::string& title) override;
    void setSession(boost::shared_ptr<libqorvwb::LiveServerSession> session) override;
    const utils::key_string& getId() override;
    const std::string& getTitle() override;
    boost::shared_ptr<libqorvwb::LiveServerSession> getSession() override;
    boost::shared_ptr<IHotThumbnail> createThumbnail() override;
    HotDocumentStateEvent& onStateChanged() override;

    void setDownloader(boost::weak_ptr<Downloader> downloader);

    // The folder its page images download into; the facade sets it when an upload succeeds.
    std::string conferenceID;
    WBHotDocumentState_tag state;

private:
    boost::shared_ptr<libqorvwb::LiveServerSession> session_;
    utils::key_string id_;
    std::string title_;
    boost::weak_ptr<Downloader> downloader_;
    HotDocumentStateEvent stateChanged_;
};

}  // namespace ostra::core::whiteboard
