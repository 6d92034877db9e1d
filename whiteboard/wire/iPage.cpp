/*
 * Resets a page's content and tests for emptiness.
 */
#include "whiteboard/wire/iPage.h"

namespace ostra::core::whiteboard {

void iPage::clear()
{
    id.clear();
    background.clear();
    contentType.clear();
    memo.clear();
    size = {};
    annotations.clear();
}

// A page with annotations but no id still counts as empty.
bool iPage::empty() const { return id.empty(); }

}  // namespace ostra::core::whiteboard
