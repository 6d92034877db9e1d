#include "managed/glue/CallbackCliWrapper.h"
#include "managed/glue/Guard.h"

#include <atomic>

namespace libqorvwbWrapper::glue {

namespace {
// Read on any thread at any time: a handle may be freed wherever the core
// drops its last copy of a callback.
std::atomic<qorvwbcli_free_handle_fn> freeHandle{nullptr};
std::atomic<qorvwbcli_point_callback_fn> pointCallback{nullptr};
}  // namespace

qorvwbcli_bridge_functions bridge() noexcept
{
    return {freeHandle.load(std::memory_order_acquire), pointCallback.load(std::memory_order_acquire)};
}

ManagedHandle::~ManagedHandle()
{
    if (auto free = bridge().freeHandle) {
        free(handle);
    }
}

}  // namespace libqorvwbWrapper::glue

extern "C" QORVWBCLI_API qorvwbcli_status qorvwbcli_bridge_register(const qorvwbcli_bridge_functions* functions)
{
    using namespace libqorvwbWrapper::glue;
    return guarded([&] {
        const auto& given = required(functions);
        pointCallback.store(given.point, std::memory_order_release);
        freeHandle.store(given.freeHandle, std::memory_order_release);
    });
}
