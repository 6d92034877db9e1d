#pragma once

#include "common/LogLine.h"

namespace libqorvwb {

using ostra::core::utils::logLine;

}  // namespace libqorvwb
