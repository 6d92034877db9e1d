#pragma once

#include "common/Downloader.h"
#include "common/Export.h"
#include "common/KeyString.h"
#include "whiteboard/documents/IColdThumbnail.h"
#include "whiteboard/documents/WBColdDocumentItemType.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>

namespace ostra::core::whiteboard {

// One of the participant's personal documents on the portal. The wrapper
// calls these operations by position, so their order is fixed.
class QORVWB_API IColdDocumentItem {
public:
    IColdDocumentItem();
    IColdDocumentItem(const IColdDocumentItem&);
    IColdDocumentItem& operator=(const IColdDocumentItem&);
    virtual ~IColdDocumentItem();

    virtual void visit() = 0;
    virtual WBColdDocumentItemType_tag getItemType() = 0;
    // A new thumbnail each call.
    virtual boost::shared_ptr<IColdThumbnail> getThumbnail() = 0;
    virtual void setDownloader(boost::weak_ptr<Downloader> downloader) = 0;
    virtual void setConferenceId(const std::string& conferenceID) = 0;
    virtual const utils::key_string& getDocumentID() = 0;
    virtual const std::string& getTitle() = 0;
    virtual const std::string& getOwner() = 0;
    virtual bool isOwner() = 0;
    virtual bool isPublic() = 0;
    virtual std::uint32_t getTimestamp() = 0;
    virtual void checkItem() = 0;
};

}  // namespace ostra::core::whiteboard
