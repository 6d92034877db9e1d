#pragma once

#include "common/Event.h"
#include "common/Export.h"
#include "common/KeyString.h"
#include "whiteboard/documents/IHotThumbnail.h"
#include "whiteboard/documents/WBHotDocumentState.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace libqorvwb {
class LiveServerSession;
}

namespace ostra::core::whiteboard {

using HotDocumentStateEvent = utils::Event<void(const WBHotDocumentState_tag&)>;

// A document of the conference, or one this participant is uploading. The
// wrapper calls these operations by position, so their order is fixed.
class QORVWB_API IHotDocument {
public:
    IHotDocument();
    IHotDocument(const IHotDocument&);
    IHotDocument& operator=(const IHotDocument&);
    virtual ~IHotDocument();

    virtual void setId(const utils::key_string& id) = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setSession(boost::shared_ptr<libqorvwb::LiveServerSession> session) = 0;
    // Empty while uploading.
    virtual const utils::key_string& getId() = 0;
    virtual const std::string& getTitle() = 0;
    virtual boost::shared_ptr<libqorvwb::LiveServerSession> getSession() = 0;
    // A new thumbnail each call; empty while uploading, without a session or
    // without a living downloader.
    virtual boost::shared_ptr<IHotThumbnail> createThumbnail() = 0;
    virtual HotDocumentStateEvent& onStateChanged() = 0;
};

}  // namespace ostra::core::whiteboard
