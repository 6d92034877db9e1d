#pragma once

#include "platform/ostraplatcli/Action.h"

namespace ostra::core::utils {

// The host's dispatcher onto its user-interface thread. invoke returns once
// the action has run there (or the host has taken it over). No virtual
// destructor: the host's shared_ptr deleter destroys the concrete class.
struct IDispatcher {
    virtual void invoke(const ostra::core::platform::Action& action) = 0;

protected:
    ~IDispatcher() = default;
};

}  // namespace ostra::core::utils
