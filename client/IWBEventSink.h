#pragma once

#include "common/Export.h"

#include <string>

// The host's sharing notices. The facade holds the host's sink only weakly
// and calls it on the user-interface thread. The wrapper calls these
// operations by position, so their order is fixed.
class QORVWB_API IWBEventSink {
public:
    IWBEventSink();
    IWBEventSink(const IWBEventSink&);
    IWBEventSink& operator=(const IWBEventSink&);
    virtual ~IWBEventSink();

    // A document is now shared in the conference; the host answers with its
    // document editor. The page is empty when the server did not name it.
    virtual void onStartShareDocument(const std::string& documentID, const std::string& publishedPageID) = 0;
    virtual void onWillPublishRecieved(const std::string& documentID) = 0;
    virtual void onUnShareDocument(const std::string& documentID) = 0;
};
