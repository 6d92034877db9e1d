#pragma once

#include "common/Downloader.h"
#include "common/IDispatcher.h"
#include "whiteboard/documents/IHotThumbnail.h"
#include "whiteboard/wire/iPage.h"

#include <boost/weak_ptr.hpp>

#include <string>

namespace ostra::core::whiteboard {

// Builds the thumbnail's page editor and fires ready with it and true; a
// page that makes no editor fires ready with an empty editor and false, so
// that a thumbnail always answers.
void buildThumbnail(ThumbnailReadyEvent& ready, const iPage& page, const boost::weak_ptr<Downloader>& downloader,
                    const std::string& contentType, const std::string& background, const std::string& folderName,
                    const boost::weak_ptr<utils::IDispatcher>& dispatcher);

// The answer of a thumbnail that cannot be made.
void failThumbnail(ThumbnailReadyEvent& ready, const char* line);

}  // namespace ostra::core::whiteboard
