#pragma once

#include "whiteboard/documents/HotDocument.h"
#include "whiteboard/documents/IHotDocumentItem.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace ostra::core::whiteboard {

// The list's entry over one document; it passes the document's state changes
// on as its own for as long as it lives. Made with boost::make_shared.
class HotDocumentItem : public IHotDocumentItem, public boost::enable_shared_from_this<HotDocumentItem> {
public:
    // Makes its own document of the conference, in standby.
    HotDocumentItem(const utils::key_string& id, const std::string& title, const std::string& conferenceID,
                    boost::shared_ptr<libqorvwb::LiveServerSession> session);
    explicit HotDocumentItem(const boost::shared_ptr<HotDocument>& document);

    void setDownloader(boost::weak_ptr<Downloader> downloader) override;
    void setConferenceId(const std::string& conferenceID) override;
    utils::key_string getDocumentID() override;
    std::string getTitle() override;
    void setState(WBHotDocumentState_tag state) override;
    WBHotDocumentState_tag getState() override;
    boost::shared_ptr<IHotDocument> getDocument() override;
    boost::shared_ptr<IHotThumbnail> getThumbnail() override;
    HotDocumentStateEvent& onDocumentStateChanged() override;

private:
    void forwardStateChanges();

    HotDocumentStateEvent stateChanged_;
    boost::shared_ptr<HotDocument> document_;
    boost::weak_ptr<Downloader> downloader_;
    // Last, so it is let go before the signal it forwards to.
    boost::signals2::scoped_connection forwarding_;
};

}  // namespace ostra::core::whiteboard
