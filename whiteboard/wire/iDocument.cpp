/*
 * Resets a document and reports it empty whenever id is, even if title or pageSummary hold data.
 */
#include "whiteboard/wire/iDocument.h"

namespace ostra::core::whiteboard {

void iDocument::clear()
{
    title.clear();
    id.clear();
    pageSummary.clear();
}

bool iDocument::empty() const { return id.empty(); }

}  // namespace ostra::core::whiteboard
