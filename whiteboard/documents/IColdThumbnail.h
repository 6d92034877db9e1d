#pragma once

#include "common/Export.h"
#include "whiteboard/documents/IHotThumbnail.h"

namespace ostra::core::whiteboard {

// The first page of a personal document as a small page editor. The wrapper
// calls these operations by position, so their order is fixed.
class QORVWB_API IColdThumbnail {
public:
    IColdThumbnail();
    IColdThumbnail(const IColdThumbnail&);
    IColdThumbnail& operator=(const IColdThumbnail&);
    virtual ~IColdThumbnail();

    // Starts fetching; onGetThumbnail fires once with the editor and true, or
    // an empty editor and false.
    virtual void getThumbnail() = 0;
    virtual ThumbnailReadyEvent& onGetThumbnail() = 0;
};

}  // namespace ostra::core::whiteboard
