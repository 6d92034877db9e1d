/*
 * Runs a stored function at most once.
 */
#include "platform/ostraplatcli/GCPointer.h"

#include <utility>

namespace ostra::core::platform {

GCPointer::GCPointer(std::function<void()> work) : work_(std::move(work)) {}

GCPointer::~GCPointer() = default;

bool GCPointer::runOnce()
{
    // The atomic exchange lets just one of several racing callers through, and the flag stays set
    // even if the work throws.
    if (ran_.exchange(true)) {
        return false;
    }
    if (work_) {
        work_();
    }
    return true;
}

}  // namespace ostra::core::platform
