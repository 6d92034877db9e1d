#pragma once

#include "common/Downloader.h"
#include "common/IDispatcher.h"
#include "whiteboard/pages/IPageEditor.h"
#include "whiteboard/wire/iPage.h"

#include <boost/weak_ptr.hpp>

#include <functional>
#include <string>

namespace ostra::core::whiteboard {

// Builds a stand-alone page editor (no session) from one page's data and
// hands it to onCreated first, before anything is placed on it, so
// subscribers see the background and annotations arrive; onCompleted(true)
// follows once the annotations are on it (a background may still be on its
// way). The background is downloaded into folderName; the download's
// completion may run on any thread and places the background through the
// dispatcher, once. An annotation that cannot be read is left out. A page
// whose size does not fit a float builds nothing: onCreated gets an empty
// editor, then onCompleted(false).
void createThumbnailPageEditor(const iPage& page, const boost::weak_ptr<Downloader>& downloader,
                               std::string contentType, std::string background,
                               std::string folderName,
                               std::function<void(boost::shared_ptr<IPageEditor>)> onCreated,
                               std::function<void(bool)> onCompleted,
                               boost::weak_ptr<utils::IDispatcher> dispatcher);

}  // namespace ostra::core::whiteboard
