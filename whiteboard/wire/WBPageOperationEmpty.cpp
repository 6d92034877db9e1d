#include "whiteboard/wire/WBPageOperationAdd.h"
#include "whiteboard/wire/WBPageOperationFocus.h"

namespace ostra::core::whiteboard {

picojson::object WBPageOperationAdd::toJson() const { return {}; }
bool WBPageOperationAdd::isWritable() const { return true; }

picojson::object WBPageOperationFocus::toJson() const { return {}; }
bool WBPageOperationFocus::isWritable() const { return true; }

}  // namespace ostra::core::whiteboard
