#pragma once

#include "Options.h"

namespace host {

// One participant on an outside live server: prints what it receives until
// interrupted or the duration has passed, then writes the pictures of the
// shared document's pages. Answers whether the server took the connection
// and listed its documents.
bool runOutsideSession(const Options& options);

}  // namespace host
