#include "session/HandOverGate.h"

#include "common/HandOver.h"

namespace libqorvwb {

HandOverGate::HandOverGate(boost::shared_ptr<ostra::core::utils::IDispatcher> dispatcher)
    : closed_(std::make_shared<std::atomic<bool>>(false)), dispatcher_(std::move(dispatcher))
{
}

void HandOverGate::handOver(const std::function<void()>& work) const
{
    if (isClosed()) {
        return;
    }
    // The host may keep the action after invoke has returned, so it owns its flag.
    ostra::core::utils::handOver(*dispatcher_, [closed = closed_, work] {
        if (!closed->load()) {
            work();
        }
    });
}

void HandOverGate::close() { closed_->store(true); }

bool HandOverGate::isClosed() const { return closed_->load(); }

}  // namespace libqorvwb
