#include "whiteboard/pages/AnnotationRevisionTable.h"

namespace ostra::core::whiteboard {

std::uint32_t AnnotationRevisionTable::nextRevision(const std::string& id)
{
    const std::lock_guard<std::recursive_mutex> lock(mutex);
    const auto next = nextRevisions.find(id);
    const auto confirmed = confirmedRevisions.find(id);
    std::uint32_t revision = 0;
    if (next == nextRevisions.end()) {
        revision = confirmed == confirmedRevisions.end() ? 0 : confirmed->second + 1;
    } else if (confirmed == confirmedRevisions.end() || next->second > confirmed->second) {
        revision = next->second;
    } else {
        revision = confirmed->second + 1;
    }
    nextRevisions[id] = revision + 1;
    return revision;
}

void AnnotationRevisionTable::markAdded(const std::string& id)
{
    const std::lock_guard<std::recursive_mutex> lock(mutex);
    nextRevisions.emplace(id, 1);
}

void AnnotationRevisionTable::confirmRevision(const std::string& id, std::uint32_t revision)
{
    const std::lock_guard<std::recursive_mutex> lock(mutex);
    const auto confirmed = confirmedRevisions.find(id);
    if (confirmed == confirmedRevisions.end() || confirmed->second <= revision) {
        confirmedRevisions[id] = revision;
    }
}

bool AnnotationRevisionTable::checkConfirmRevision(const std::string& id, std::uint32_t revision)
{
    const std::lock_guard<std::recursive_mutex> lock(mutex);
    const auto confirmed = confirmedRevisions.find(id);
    return confirmed == confirmedRevisions.end() || confirmed->second < revision;
}

}  // namespace ostra::core::whiteboard
