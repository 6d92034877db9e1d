#pragma once

#include "common/IDispatcher.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <functional>
#include <memory>

namespace libqorvwb {

// The session's one way onto the user-interface thread. Once closed (the
// session's owner let go of it), nothing more runs there: work that is still
// waiting for that thread is dropped when it gets there, which releases the
// caller waiting for it, and no new work is handed over.
class HandOverGate {
public:
    explicit HandOverGate(boost::shared_ptr<ostra::core::utils::IDispatcher> dispatcher);

    // Runs the work on the dispatcher's thread; returns when invoke returns.
    void handOver(const std::function<void()>& work) const;
    void close();
    bool isClosed() const;

private:
    const std::shared_ptr<std::atomic<bool>> closed_;
    const boost::shared_ptr<ostra::core::utils::IDispatcher> dispatcher_;
};

}  // namespace libqorvwb
