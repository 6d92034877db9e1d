#pragma once

#include "common/Downloader.h"
#include "common/KeyString.h"
#include "whiteboard/documents/IHotThumbnail.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace libqorvwb {
class LiveServerSession;
}

namespace ostra::core::whiteboard {

class WBGetPageIndexData;
class WBGetPageData;

// Fetches one page of a conference document over the live server: the page
// index first, then its first page. A request in flight keeps the thumbnail
// alive until its answer has been handled. Made with boost::make_shared.
class HotThumbnail : public IHotThumbnail, public boost::enable_shared_from_this<HotThumbnail> {
public:
    HotThumbnail(const utils::key_string& documentID, const std::string& title, const std::string& conferenceID,
                 boost::shared_ptr<libqorvwb::LiveServerSession> session, boost::weak_ptr<Downloader> downloader);

    void getThumbnail() override;
    ThumbnailReadyEvent& onGetThumbnail() override;

    // The first page's ID, once the page index has answered.
    std::string pageID;

private:
    void onPageIndex(const WBGetPageIndexData& answer);
    void onPage(const WBGetPageData& answer);

    ThumbnailReadyEvent thumbnailReady_;
    const boost::shared_ptr<libqorvwb::LiveServerSession> session_;
    const utils::key_string documentID_;
    const std::string title_;
    const std::string conferenceID_;
    const boost::weak_ptr<Downloader> downloader_;
};

}  // namespace ostra::core::whiteboard
