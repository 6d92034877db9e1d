#pragma once

#include "WorkLoop.h"
#include "common/Downloader.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace host {

// The host's downloader of page images: each URL (http or https only) is
// fetched on a transfer thread of its own into <root>/<dirName>/ under the
// URL's last path segment (numbered when another URL took that name), and the completion runs on the user-interface
// loop. A download that fails is reported and calls nothing.
class HttpDownloader : public ostra::core::whiteboard::Downloader {
public:
    using Report = std::function<void(const std::string& line)>;

    // proxy: "host:port"; "" follows libcurl's proxy variables; "-" goes
    // straight to the server, whatever they say.
    HttpDownloader(WorkLoop& ui, std::filesystem::path root, Report report, std::string proxy);
    ~HttpDownloader() override;

    void download(std::string& url, std::string& dirName, std::function<void(std::string&)> completion) override;
    // Ends the transfer thread; downloads not yet done are dropped.
    void stop();

private:
    void fetch(const std::string& url, const std::string& dirName, const std::function<void(std::string&)>& completion);

    WorkLoop& ui_;
    const std::filesystem::path root_;
    const Report report_;
    const std::string proxy_;
    // URL -> file, on the transfer thread only: two images with one name stay apart.
    std::map<std::string, std::filesystem::path> files_;
    WorkLoop transfers_;
};

// A name that is safe as one path segment: empty, "." and ".." become
// fallback; characters other than letters, digits, '-', '_' and '.' become '_'.
std::string safeFileName(const std::string& name, const std::string& fallback);
// The last path segment of a URL, without query or fragment.
std::string lastPathSegment(const std::string& url);

}  // namespace host
