#include "whiteboard/documents/IDocumentEditor.h"

namespace ostra::core::whiteboard {

// Out of line so that the library exports them with the virtual table.
IDocumentEditor::IDocumentEditor() = default;
IDocumentEditor::IDocumentEditor(const IDocumentEditor&) = default;
IDocumentEditor& IDocumentEditor::operator=(const IDocumentEditor&) = default;
IDocumentEditor::~IDocumentEditor() = default;

}  // namespace ostra::core::whiteboard
