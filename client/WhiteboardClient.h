#pragma once

#include "common/Export.h"
#include "common/WhiteboardLogLevel.h"

namespace ostra::core::whiteboard {

// The core's exported facade.
class QORVWB_API WhiteboardClient {
public:
    // Logging, for the host's first calls. None of them throws.
    static void setOutputLogLevel(WhiteboardLogLevel_tag level);
    static bool startFileLogging(const char* logFileBasePath, unsigned int maxLogFileSize,
                                 unsigned int maxLogFileCount);
    static void stopFileLogging();
};

}  // namespace ostra::core::whiteboard
