/*
 * Owns one GCPointer from construction to destruction and leaves the run-once rule to it.
 */
#include "platform/ostraplatcli/Action.h"

#include "platform/ostraplatcli/GCPointer.h"

namespace ostra::core::platform {

Action::Action(const std::function<void()>& work) : pointer_(new GCPointer(work)) {}

Action::~Action()
{
    delete pointer_;
}

bool Action::run() const
{
    return pointer_->runOnce();
}

}  // namespace ostra::core::platform
