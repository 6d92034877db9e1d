#pragma once

#include <filesystem>
#include <string>

namespace host {

class Participant;

// <output>/<participant>/, created, without the pictures and page images of
// an earlier run (only those: it may be a folder the user named).
std::filesystem::path clearedFolder(const std::filesystem::path& output, const std::string& participant,
                                    const std::string& conference);
// Writes every page of the participant's document as page-<n>.svg (from 1)
// into its folder; answers how many.
std::size_t writePictures(Participant& participant);
// Writes both sides' pictures and says, page by page, whether they hold the
// same; answers whether they all do.
bool writeAndCompare(Participant& a, Participant& b);

}  // namespace host
