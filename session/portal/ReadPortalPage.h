#pragma once

#include "whiteboard/wire/iPage.h"

#include <picojson.h>

namespace ostra::core::whiteboard {

// One page of a document-data answer, the page object itself. Every member is
// required (std::runtime_error otherwise); the portal's pages carry no
// content type, scale or position.
iPage readPortalPage(const picojson::value& page);

}  // namespace ostra::core::whiteboard
