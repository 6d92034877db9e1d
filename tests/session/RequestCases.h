#pragma once

#include "session/LiveServerSession.h"

#include <functional>
#include <ostream>
#include <vector>

namespace session_tests {

using Send = std::function<bool(libqorvwb::LiveServerSession&, const libqorvwb::LiveServerSession::ResponseHandler&)>;

// One of the thirteen requests and its text as the first request of a
// registry of participant "p1" in conference "conf1" with token "secret-token".
struct RequestCase {
    const char* name;
    Send send;
    const char* text;
    const char* successLine;
};

inline void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

const std::vector<RequestCase>& requestCases();

ostra::core::whiteboard::WBPageOperationObject_tag transformOf(
    double scale, ostra::core::whiteboard::WBPageOperationType_tag type =
                      ostra::core::whiteboard::WB_PAGE_OPERATION_TRANSFORM);
ostra::core::whiteboard::WBEditOperationObject_tag removalOf(const std::string& id);

}  // namespace session_tests
