/*
 * Performs HTTP calls through one libcurl easy handle and copies each outcome into an HttpReply.
 * Each call resets the handle, sets its options anew, runs the transfer and then reads the results
 * back. Open connections survive the reset, which lets a later call on the same client reuse them,
 * while fetch starts with a new client and therefore a new connection.
 */
#include "CurlClient.h"

namespace httpd_test {
namespace {

// The data is not zero-terminated, and returning anything but the full byte count makes libcurl
// abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// libcurl passes one header line per call. A later status line overwrites an earlier one, so after
// an interim 100 reply the final one remains.
size_t keepStatusLine(char* data, size_t size, size_t count, void* target)
{
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        *static_cast<std::string*>(target) = line;
    }
    return size * count;
}

struct GlobalInit {
    GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~GlobalInit() { curl_global_cleanup(); }
};

}  // namespace

CurlClient::CurlClient()
{
    // Initialised once, by the first client, before any easy handle exists.
    static GlobalInit init;
    handle_ = curl_easy_init();
}

CurlClient::~CurlClient() { curl_easy_cleanup(handle_); }

HttpReply CurlClient::perform(const HttpCall& call)
{
    HttpReply reply;
    curl_easy_reset(handle_);
    curl_easy_setopt(handle_, CURLOPT_URL, call.url.c_str());
    // The star bypasses proxies for all hosts, including those set in the environment.
    curl_easy_setopt(handle_, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, keepStatusLine);
    curl_easy_setopt(handle_, CURLOPT_HEADERDATA, &reply.statusLine);
    if (call.method == "HEAD") {
        // Setting only the method name to HEAD would leave libcurl waiting for a body.
        curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, call.method.c_str());
    }

    curl_slist* headers = nullptr;
    for (const std::string& header : call.headers)
        headers = curl_slist_append(headers, header.c_str());
    // No "Expect: 100-continue" pause before larger bodies.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers);

    curl_mime* mime = nullptr;
    if (!call.formParts.empty()) {
        mime = curl_mime_init(handle_);
        for (const auto& [name, value] : call.formParts) {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        curl_easy_setopt(handle_, CURLOPT_MIMEPOST, mime);
    } else if (!call.body.empty()) {
        // libcurl does not copy these bytes, so call.body must stay unchanged until the transfer
        // ends.
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, call.body.data());
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(call.body.size()));
    }

    reply.error = curl_easy_perform(handle_);
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &reply.status);
    char* contentType = nullptr;
    curl_easy_getinfo(handle_, CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType) reply.contentType = contentType;
    long connects = 0;
    curl_easy_getinfo(handle_, CURLINFO_NUM_CONNECTS, &connects);
    // A failed call may also report zero new connections, hence the check for success.
    reply.reusedConnection = reply.error == CURLE_OK && connects == 0;

    // The transfer uses both lists, so they are freed only after it. Both functions accept null.
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    return reply;
}

HttpReply fetch(const HttpCall& call) { return CurlClient().perform(call); }

}  // namespace httpd_test
