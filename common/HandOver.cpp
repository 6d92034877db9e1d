#include "common/HandOver.h"

#include "common/HostCall.h"

namespace ostra::core::utils {

void handOver(IDispatcher& dispatcher, const std::function<void()>& work)
{
    const ostra::core::platform::Action action(work);
    // The hand-over runs on the core's own threads (transport, portal), which
    // a host's exception must not end.
    runHostCode("IDispatcher::invoke", [&] { dispatcher.invoke(action); });
}

}  // namespace ostra::core::utils
