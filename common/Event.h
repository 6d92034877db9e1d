#pragma once

#include <boost/signals2/signal.hpp>

namespace ostra::core::utils {

// The core's change notification: owners fire it, everyone else subscribes.
// Slots run synchronously on the firing thread, in the order they connected.
template <typename Sig>
class Event : public boost::signals2::signal<Sig> {
public:
    using Signal = boost::signals2::signal<Sig>;
    using slot_type = typename Signal::slot_type;

    boost::signals2::connection connect(const slot_type& slot)
    {
        return Signal::connect(slot, boost::signals2::at_back);
    }
};

}  // namespace ostra::core::utils
