#pragma once

#include "common/Downloader.h"
#include "common/Export.h"
#include "common/KeyString.h"
#include "whiteboard/documents/IHotDocument.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace ostra::core::whiteboard {

// One entry of the conference's document list as the front end shows it. The
// wrapper calls these operations by position, so their order is fixed.
class QORVWB_API IHotDocumentItem {
public:
    IHotDocumentItem();
    IHotDocumentItem(const IHotDocumentItem&);
    IHotDocumentItem& operator=(const IHotDocumentItem&);
    virtual ~IHotDocumentItem();

    virtual void setDownloader(boost::weak_ptr<Downloader> downloader) = 0;
    // Hands the document the item's downloader again; the document keeps the
    // conference it was made with.
    virtual void setConferenceId(const std::string& conferenceID) = 0;
    virtual utils::key_string getDocumentID() = 0;
    virtual std::string getTitle() = 0;
    // Stores and fires even when the state does not change.
    virtual void setState(WBHotDocumentState_tag state) = 0;
    virtual WBHotDocumentState_tag getState() = 0;
    virtual boost::shared_ptr<IHotDocument> getDocument() = 0;
    virtual boost::shared_ptr<IHotThumbnail> getThumbnail() = 0;
    virtual HotDocumentStateEvent& onDocumentStateChanged() = 0;
};

}  // namespace ostra::core::whiteboard
