/*
 * Implements both page operations that carry no data of their own: each is writable at any time
 * and gives an empty object, as a value and as text.
 */
#include "whiteboard/wire/WBPageOperationAdd.h"
#include "whiteboard/wire/WBPageOperationFocus.h"

namespace ostra::core::whiteboard {

picojson::object WBPageOperationAdd::toJson() const { return {}; }
bool WBPageOperationAdd::isWritable() const { return true; }
// toJson returns its empty object directly instead of parsing this text, so the two must be kept
// in step.
void WBPageOperationAdd::writeJson(wire::JsonText& json) const { json.beginObject().endObject(); }

picojson::object WBPageOperationFocus::toJson() const { return {}; }
bool WBPageOperationFocus::isWritable() const { return true; }
void WBPageOperationFocus::writeJson(wire::JsonText& json) const { json.beginObject().endObject(); }

}  // namespace ostra::core::whiteboard
