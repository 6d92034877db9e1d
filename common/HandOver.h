#pragma once

#include "common/IDispatcher.h"

#include <functional>

namespace ostra::core::utils {

// Runs work on the dispatcher's thread and returns when invoke returns; the
// work must own everything it needs. What invoke throws is logged, and the
// work is then lost.
void handOver(IDispatcher& dispatcher, const std::function<void()>& work);

}  // namespace ostra::core::utils
