#pragma once

#include <filesystem>

namespace host {

// The default session: the conference and portal peers on loopback, two
// participants on the facade, A sharing a three-page document and drawing on
// it while the transcript shows what B sees; both sides' pages are written
// as SVG pictures into <output>/<participant>/ and compared. Answers whether
// every step arrived and both sides hold the same pages.
bool runConferenceSession(const std::filesystem::path& output);

}  // namespace host
