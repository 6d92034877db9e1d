#include "whiteboard/pages/AnnotationSendingFlags.h"

namespace ostra::core::whiteboard {

bool AnnotationSendingFlags::isLeaving(const std::string& id) const
{
    const auto found = states.find(AnnotationIdKey(id));
    return found != states.end() && found->second.leaving;
}

void AnnotationSendingFlags::forgetLeaving(const std::string& id)
{
    const auto found = states.find(AnnotationIdKey(id));
    if (found != states.end()) {
        found->second.leaving = false;
    }
}

}  // namespace ostra::core::whiteboard
