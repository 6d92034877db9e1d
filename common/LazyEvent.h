#pragma once

#include "common/Event.h"

#include <memory>
#include <utility>

namespace ostra::core::utils {

// An Event made when it is first asked for. Objects that exist by the
// thousand and are seldom watched (annotations) keep one empty pointer per
// event until something connects; firing an event nobody asked for does
// nothing.
template <typename Sig>
class LazyEvent {
public:
    Event<Sig>& get()
    {
        if (!event_) {
            event_ = std::make_unique<Event<Sig>>();
        }
        return *event_;
    }

    bool watched() const { return event_ != nullptr; }

    template <typename... Args>
    void operator()(Args&&... args)
    {
        if (event_) {
            (*event_)(std::forward<Args>(args)...);
        }
    }

private:
    std::unique_ptr<Event<Sig>> event_;
};

}  // namespace ostra::core::utils
