#pragma once

#include <iostream>
#include <string>

namespace host {

// Answers held; says on stderr what went wrong when it did not.
inline bool require(bool held, const std::string& what)
{
    if (!held) {
        std::cerr << "qorvwb-host: FAILED: " << what << "\n";
    }
    return held;
}

}  // namespace host
