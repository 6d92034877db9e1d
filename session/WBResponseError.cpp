/*
 * Turns a std::exception thrown by a piece of work into a log line and a WBResponseError.
 */
#include "session/WBResponseError.h"

#include "common/Log.h"

namespace ostra::core::whiteboard {

void runReportingFailure(const char* line, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception&) {
        // Nested calls each log their line, because WBResponseError is itself a std::exception and
        // is caught again further out.
        utils::logError(line);
        throw WBResponseError(line);
    }
}

}  // namespace ostra::core::whiteboard
