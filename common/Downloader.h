#pragma once

#include "common/Export.h"

#include <functional>
#include <string>

namespace ostra::core::whiteboard {

// The host's downloader of page images. download must not wait for the
// transfer; completion gets the local path and may run on any thread.
struct QORVWB_API Downloader {
    Downloader();
    Downloader(const Downloader&);
    virtual ~Downloader();
    Downloader& operator=(const Downloader&);

    virtual void download(std::string& url, std::string& dirName,
                          std::function<void(std::string&)> completion) = 0;
};

}  // namespace ostra::core::whiteboard
