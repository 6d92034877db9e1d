#pragma once

#include "common/IDispatcher.h"
#include "session/portal/TransferCancel.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>

namespace ostra::core::utils {

// The portal client's transfer threads, one per request. A transfer runs on
// its thread and answers the completion that is to run on the dispatcher's
// thread (or none). close() cancels every transfer and joins its thread, and
// from then on no completion runs; it is called on the dispatcher's thread,
// so a thread that is already waiting there to hand its completion over is
// let go instead of joined: the completion is dropped when it gets its turn,
// and that thread touches nothing but what it holds itself.
class PortalTransfers {
public:
    using Completion = std::function<void()>;
    using Transfer = std::function<Completion(TransferCancel& cancel)>;

    explicit PortalTransfers(boost::shared_ptr<IDispatcher> dispatcher);
    ~PortalTransfers();

    PortalTransfers(const PortalTransfers&) = delete;
    PortalTransfers& operator=(const PortalTransfers&) = delete;

    // False, with nothing started, once closed.
    bool start(Transfer transfer);
    void close();

private:
    struct Shared;
    struct Running;

    static void run(const std::shared_ptr<Shared>& shared, Running* running, const Transfer& transfer);

    const std::shared_ptr<Shared> shared_;
};

}  // namespace ostra::core::utils
