#pragma once

#include "testing/TempFolder.h"

#include <string>
#include <vector>

namespace ostra::testing {

// The core's log at trace level into a file of its own while it lives, read
// back line by line without the pattern's prefix.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool has(const std::string& line) const;
    bool mentions(const std::string& text) const;

private:
    TempFolder folder_;
};

}  // namespace ostra::testing
