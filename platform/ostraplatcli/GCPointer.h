#pragma once

#include "platform/ostraplatcli/Export.h"

#include <atomic>
#include <functional>

namespace ostra::core::platform {

// Keeps the work of an Action alive until the Action goes; on the original
// platform this is a handle to a managed delegate.
class OSTRAPLAT_API GCPointer {
public:
    explicit GCPointer(std::function<void()> work);
    ~GCPointer();

    GCPointer(const GCPointer&) = delete;
    GCPointer& operator=(const GCPointer&) = delete;

    // Runs the work the first time only; answers whether it ran now.
    bool runOnce();

private:
    std::function<void()> work_;
    std::atomic<bool> ran_{false};
};

}  // namespace ostra::core::platform
