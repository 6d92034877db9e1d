#pragma once

#include "testing/LivePeer.h"

#include <picojson.h>

#include <string>
#include <vector>

namespace ostra::testing {

// The requests of that event that the peer received on a connection, parsed.
std::vector<picojson::object> requestsOf(LivePeer& peer, int connection, const std::string& event);

// The peer's newest connection of a participant (its token names it); throws
// when there is none.
int connectionOf(LivePeer& peer, const std::string& participantID);

}  // namespace ostra::testing
