/*
 * Fetches page images over HTTP and stores them in one folder per conference under the root.
 * download only queues a job; fetch does the transfer and the writing there, then posts the stored
 * path to the user-interface loop. Failures go to the report and leave the completion uncalled.
 * files_ remembers which file belongs to which address.
 */
#include "HttpDownloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <fstream>
#include <utility>

namespace host {
namespace {

namespace fs = std::filesystem;

// Page images are small; anything larger is not one.
constexpr curl_off_t kMaxImageBytes = 32 * 1024 * 1024;

size_t appendBody(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    // libcurl takes any other count than the one it passed in as a write error and aborts the
    // transfer.
    return size * count;
}

struct Fetched {
    bool ok = false;
    std::string body;
    std::string error;
};

Fetched get(const std::string& url, const std::string& proxy)
{
    Fetched fetched;
    CURL* curl = curl_easy_init();
    if (!curl) {
        fetched.error = "no libcurl handle";
        return fetched;
    }
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed, so they are held to the same two protocols as the first address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Without this, a 404 answer would count as success and its error page would be stored as an
    // image.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, kMaxImageBytes);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetched.body);
    // "-" turns off every proxy, even one set in the environment. An empty string leaves the
    // choice to libcurl, which does read the environment.
    if (proxy == "-") {
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    } else if (!proxy.empty()) {
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
    }
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    fetched.ok = result == CURLE_OK;
    if (!fetched.ok) {
        // The buffer has the more exact message but may stay empty; then the general text for the
        // code is used.
        fetched.error = *error ? error : curl_easy_strerror(result);
    }
    return fetched;
}

bool safeCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

}  // namespace

std::string safeFileName(const std::string& name, const std::string& fallback)
{
    std::string safe;
    for (const char c : name) {
        safe += safeCharacter(c) ? c : '_';
    }
    // "." and ".." pass the character test but name folders, so they are replaced like an empty
    // name. A slash has already become "_": "a/b" gives "a_b".
    return safe.empty() || safe == "." || safe == ".." ? fallback : safe;
}

std::string lastPathSegment(const std::string& url)
{
    const std::string path = url.substr(0, url.find_first_of("?#"));
    const auto scheme = path.find("://");
    // The search starts behind "://", so a host name is never taken for a file name. An address
    // without a path gives "", and fetch then falls back to "page-image".
    const auto start = scheme == std::string::npos ? 0 : path.find('/', scheme + 3);
    if (start == std::string::npos) {
        return "";
    }
    const auto slash = path.rfind('/');
    return slash == std::string::npos || slash < start ? path.substr(start) : path.substr(slash + 1);
}

HttpDownloader::HttpDownloader(WorkLoop& ui, fs::path root, Report report, std::string proxy)
    : ui_(ui), root_(std::move(root)), report_(std::move(report)), proxy_(std::move(proxy))
{
}

// Queued jobs hold this, so the transfers are stopped before the members go.
HttpDownloader::~HttpDownloader() { stop(); }

void HttpDownloader::download(std::string& url, std::string& dirName, std::function<void(std::string&)> completion)
{
    // The core holds its own strings; the transfer gets copies.
    transfers_.post([this, url, dirName, completion = std::move(completion)] { fetch(url, dirName, completion); });
}

void HttpDownloader::stop() { transfers_.stop(); }

void HttpDownloader::fetch(const std::string& url, const std::string& dirName,
                           const std::function<void(std::string&)>& completion)
{
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        report_("download refused, not an http(s) address: " + url);
        return;
    }
    const Fetched fetched = get(url, proxy_);
    if (!fetched.ok) {
        report_("download failed: " + url + ": " + fetched.error);
        return;
    }
    const fs::path folder = root_ / safeFileName(dirName, "conference");
    // A new address gets an empty path here; a known one keeps its file, which is then
    // overwritten.
    fs::path& file = files_[url];
    if (file.empty()) {
        const std::string name = safeFileName(lastPathSegment(url), "page-image");
        file = folder / name;
        // Different addresses can end in the same name: a second page.png becomes 2-page.png, a
        // third 3-page.png. file refers to this address's own entry, so that entry is left out of
        // the comparison.
        for (int n = 2; std::any_of(files_.begin(), files_.end(),
                                    [&](const auto& entry) { return entry.first != url && entry.second == file; });
             ++n) {
            file = folder / (std::to_string(n) + "-" + name);
        }
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(fetched.body.data(), static_cast<std::streamsize>(fetched.body.size()));
    // Closed before the test, so that an error in the last flush is noticed and the file is
    // complete when its path is posted.
    out.close();
    if (!out) {
        report_("download could not be stored: " + file.string());
        return;
    }
    report_("downloaded " + url + " (" + std::to_string(fetched.body.size()) + " bytes) to " + file.string());
    // The lambda owns its copy of the path and is mutable because the completion takes a non-const
    // reference.
    ui_.post([completion, path = file.string()]() mutable { completion(path); });
}

}  // namespace host
