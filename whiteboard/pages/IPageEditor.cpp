#include "whiteboard/pages/IPageEditor.h"

namespace ostra::core::whiteboard {

// Out of line so that the library exports them with the virtual table.
IPageEditor::IPageEditor() = default;
IPageEditor::IPageEditor(const IPageEditor&) = default;
IPageEditor& IPageEditor::operator=(const IPageEditor&) = default;
IPageEditor::~IPageEditor() = default;

}  // namespace ostra::core::whiteboard
