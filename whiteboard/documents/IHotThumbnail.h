#pragma once

#include "common/Event.h"
#include "common/Export.h"
#include "whiteboard/pages/IPageEditor.h"

#include <boost/shared_ptr.hpp>

namespace ostra::core::whiteboard {

using ThumbnailReadyEvent = utils::Event<void(boost::shared_ptr<IPageEditor>, bool)>;

// One page of a conference document as a small page editor. The wrapper calls
// these operations by position, so their order is fixed.
class QORVWB_API IHotThumbnail {
public:
    IHotThumbnail();
    IHotThumbnail(const IHotThumbnail&);
    IHotThumbnail& operator=(const IHotThumbnail&);
    virtual ~IHotThumbnail();

    // Starts fetching; onGetThumbnail fires once with the editor and true, or
    // an empty editor and false.
    virtual void getThumbnail() = 0;
    virtual ThumbnailReadyEvent& onGetThumbnail() = 0;
};

}  // namespace ostra::core::whiteboard
