#pragma once

#include "common/IDispatcher.h"
#include "whiteboard/annotations/WBBackgroundType.h"
#include "whiteboard/pages/IPageEditor.h"

#include <boost/weak_ptr.hpp>

#include <functional>
#include <string>

namespace ostra::core::whiteboard {

// NON for no content type, PDF for "application/pdf", IMG for any other.
WBBackgroundType_tag backgroundTypeOf(const std::string& contentType);

// Adds the page's background annotation to its background layer.
void placeBackground(IPageEditor& editor, const std::string& path, WBBackgroundType_tag type);

// A download completion for the host's downloader, which may call it on any
// thread, more than once or never: the first call hands place, with the local
// path, to the dispatcher's thread; later calls, and a call after the
// dispatcher has gone (logged as droppedLine), do nothing.
std::function<void(std::string&)> placeOnDispatcher(boost::weak_ptr<utils::IDispatcher> dispatcher,
                                                    std::function<void(const std::string&)> place,
                                                    const char* droppedLine);

}  // namespace ostra::core::whiteboard
