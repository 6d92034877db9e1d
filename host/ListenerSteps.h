#pragma once

namespace host {

// The local HTTP listener asked by a browser page: "/api/alive/" and
// "/api/joinConference/". Answers whether both answered as they should.
bool runListener();

}  // namespace host
