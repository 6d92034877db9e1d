#pragma once

#include <curl/curl.h>

#include <mutex>

namespace ostra::core::utils {

// The stop signal of one transfer. Cancelling wakes the transfer's wait for
// the network at once, from any thread.
class TransferCancel {
public:
    void cancel();
    bool isCancelled() const;
    // The multi handle that the transfer waits in, until detach; false (and
    // nothing kept) when it was cancelled already.
    bool attach(CURLM* multi);
    void detach();

private:
    mutable std::mutex mutex_;
    bool cancelled_ = false;
    CURLM* multi_ = nullptr;
};

}  // namespace ostra::core::utils
