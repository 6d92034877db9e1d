#pragma once

#include "common/Downloader.h"
#include "common/KeyString.h"
#include "whiteboard/documents/IColdThumbnail.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace libqorvwb {
class LiveServerSession;
}

namespace ostra::core::whiteboard {

// Fetches a personal document's data from the portal and shows its first
// page. The request in flight keeps the thumbnail alive until its answer has
// been handled. Made with boost::make_shared.
class ColdThumbnail : public IColdThumbnail, public boost::enable_shared_from_this<ColdThumbnail> {
public:
    ColdThumbnail(const utils::key_string& documentID, const std::string& title, const std::string& conferenceID,
                  boost::weak_ptr<libqorvwb::LiveServerSession> session, boost::weak_ptr<Downloader> downloader);

    void getThumbnail() override;
    ThumbnailReadyEvent& onGetThumbnail() override;

private:
    ThumbnailReadyEvent thumbnailReady_;
    const utils::key_string documentID_;
    const std::string title_;
    const std::string conferenceID_;
    const boost::weak_ptr<libqorvwb::LiveServerSession> session_;
    const boost::weak_ptr<Downloader> downloader_;
};

}  // namespace ostra::core::whiteboard
