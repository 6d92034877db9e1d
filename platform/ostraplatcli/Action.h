#pragma once

#include "platform/ostraplatcli/Export.h"

#include <functional>

namespace ostra::core::platform {

class GCPointer;

// A unit of work handed to a dispatcher: it holds a copy of the function, runs
// it at most once, and releases it when destroyed.
class OSTRAPLAT_API Action {
public:
    explicit Action(const std::function<void()>& work);
    virtual ~Action();

    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Called by the dispatcher on its own thread; a second call does nothing.
    // Answers whether the work ran on this call.
    bool run() const;

private:
    GCPointer* pointer_;
};

}  // namespace ostra::core::platform
