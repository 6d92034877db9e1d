#pragma once

#include <boost/signals2/signal.hpp>
#include <exception>
#include <type_traits>
#include <typeinfo>

#include "common/Export.h"

namespace ostra::core::utils {

// Writes the error line for a slot that threw: the event's name, or the
// slot's signature when it has none, and the exception's text. Never throws.
QORVWB_API void reportSlotException(const char* event, const char* signature,
                                    const char* text) noexcept;

// Runs every slot in turn. A slot is host code as a rule: whatever it throws
// is logged and neither stops the other slots nor reaches the firer, which
// then finishes what it owes the server and the page.
template <typename Sig>
class EverySlot {
public:
    using result_type = void;

    explicit EverySlot(const char* event = nullptr) : event_(event) {}

    template <typename Iterator>
    void operator()(Iterator first, Iterator last) const
    {
        for (; first != last; ++first) {
            try {
                *first;
            } catch (const std::exception& failure) {
                reportSlotException(event_, typeid(Sig).name(), failure.what());
            } catch (...) {
                reportSlotException(event_, typeid(Sig).name(), "an exception of unknown type");
            }
        }
    }

private:
    const char* event_;
};

// The core's change notification: owners fire it, everyone else subscribes.
// Slots run synchronously on the firing thread, in the order they connected.
template <typename Sig>
class Event : public boost::signals2::signal<Sig, EverySlot<Sig>> {
public:
    using Signal = boost::signals2::signal<Sig, EverySlot<Sig>>;
    using slot_type = typename Signal::slot_type;
    static_assert(std::is_void_v<typename Signal::slot_result_type>,
                  "an event's slots return nothing");

    Event() = default;
    // Named in the line a throwing slot leaves.
    explicit Event(const char* name) : Signal(EverySlot<Sig>(name)) {}

    boost::signals2::connection connect(const slot_type& slot)
    {
        return Signal::connect(slot, boost::signals2::at_back);
    }
};

}  // namespace ostra::core::utils
