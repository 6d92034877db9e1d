#pragma once

#include "common/Event.h"

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <utility>

namespace ostra::core::utils {

// Connects call(owner, arguments...) to the event; the slot tracks the owner,
// so it ends by itself when the owner is destroyed and never runs after that.
template <typename Sig, typename Owner, typename Call>
boost::signals2::connection connectTracked(Event<Sig>& event, const boost::shared_ptr<Owner>& owner, Call call)
{
    using Slot = typename Event<Sig>::slot_type;
    Owner* self = owner.get();
    return event.connect(
        Slot([self, call = std::move(call)](const auto&... arguments) { call(*self, arguments...); }).track(owner));
}

}  // namespace ostra::core::utils
