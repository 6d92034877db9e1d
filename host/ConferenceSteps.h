#pragma once

namespace host {

// Two participants on one page of the conference peer: A draws, points, zooms,
// undoes and clears; the transcript shows what B's page shows after each step.
// Answers whether every step reached B.
bool runConference();

}  // namespace host
