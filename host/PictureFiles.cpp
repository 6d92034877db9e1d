/*
 * Stores a participant's pictured pages as SVG files and compares two participants' pages. Both
 * ways start from Participant::pictures and write into the participant's folder; the comparison
 * then goes page by page through the same pictures in memory, prints what differs and joins its
 * checks into one answer. clearedFolder has to run before the writing, since it deletes files by
 * the name pattern used there.
 */
#include "PictureFiles.h"

#include "Check.h"
#include "HttpDownloader.h"
#include "Participant.h"

#include <fstream>
#include <iostream>

namespace host {
namespace {

namespace fs = std::filesystem;

std::string pictureName(std::size_t index) { return "page-" + std::to_string(index + 1) + ".svg"; }

// Closes before testing, so that an error while the last buffered text is flushed shows in the
// stream's state too.
bool write(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return require(static_cast<bool>(out), "could not write " + file.string());
}

bool writeAll(Participant& participant, const std::vector<PagePicture>& pictures)
{
    bool ok = true;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // write stands left of && so that a failed page does not keep the later ones from being
        // written.
        ok = write(participant.folder() / pictureName(i), pictures[i].svg()) && ok;
    }
    return ok;
}

}  // namespace

fs::path clearedFolder(const fs::path& output, const std::string& participant, const std::string& conference)
{
    const fs::path folder = output / safeFileName(participant, "participant");
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            // Follows pictureName: page-12.svg goes, notes.svg stays.
            if (name.rfind("page-", 0) == 0 && entry.path().extension() == ".svg") {
                fs::remove(entry.path(), ec);
            }
        }
        fs::remove_all(folder / safeFileName(conference, "conference"), ec);
    }
    fs::create_directories(folder, ec);
    return folder;
}

std::size_t writePictures(Participant& participant)
{
    const auto pictures = participant.pictures();
    writeAll(participant, pictures);
    return pictures.size();
}

bool writeAndCompare(Participant& a, Participant& b)
{
    const auto first = a.pictures();
    const auto second = b.pictures();
    bool ok = writeAll(a, first) && writeAll(b, second);
    // require stands first here too, so the page counts are checked even when writing has failed.
    ok = require(first.size() == second.size(), a.name + " holds " + std::to_string(first.size()) + " page(s), " +
                                                    b.name + " " + std::to_string(second.size())) &&
         ok;
    // Compares the pages both have: with 3 and 2 pages, the first two; the count check above has
    // already dealt with the third.
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) {
        const PictureDifference difference = compare(first[i], second[i]);
        // Counted in the first picture alone, as the number is printed only when both agree.
        std::size_t marks = 0;
        for (const auto& layer : first[i].layers) {
            marks += layer.elements.size();
        }
        std::cout << "  " << pictureName(i) << " (" << first[i].pageID << "): "
                  << (difference.empty() ? "the same on both sides, " + std::to_string(marks) + " mark(s)"
                                         : "DIFFERENT")
                  << "\n";
        for (const auto& mark : difference.onlyFirst) {
            std::cout << "    only " << a.name << ": " << mark << "\n";
        }
        for (const auto& mark : difference.onlySecond) {
            std::cout << "    only " << b.name << ": " << mark << "\n";
        }
        if (difference.sizesDiffer) {
            std::cout << "    the page sizes differ\n";
        }
        ok = require(difference.empty(), pictureName(i) + " differs between " + a.name + " and " + b.name) && ok;
    }
    std::cout << "  pictures in " << fs::absolute(a.folder()).lexically_normal().string() << " and "
              << fs::absolute(b.folder()).lexically_normal().string() << "\n";
    return ok;
}

}  // namespace host
