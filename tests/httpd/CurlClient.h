#pragma once

#include <curl/curl.h>

#include <string>
#include <utility>
#include <vector>

namespace httpd_test {

struct HttpCall {
    HttpCall(std::string url, std::string method = "GET", std::string body = {},
             std::vector<std::string> headers = {})
        : url(std::move(url)),
          method(std::move(method)),
          body(std::move(body)),
          headers(std::move(headers))
    {
    }

    std::string url;
    std::string method;
    std::string body;                  // sent as is when not empty
    std::vector<std::string> headers;  // "Name: value"
    // Sent as a multipart/form-data body when not empty.
    std::vector<std::pair<std::string, std::string>> formParts;
};

struct HttpReply {
    CURLcode error = CURLE_OK;
    long status = 0;
    std::string statusLine;  // without the line end
    std::string contentType;
    std::string body;
    bool reusedConnection = false;
};

// One libcurl handle: calls made through the same client reuse its
// keep-alive connection.
class CurlClient {
public:
    CurlClient();
    ~CurlClient();
    CurlClient(const CurlClient&) = delete;
    CurlClient& operator=(const CurlClient&) = delete;

    HttpReply perform(const HttpCall& call);

private:
    CURL* handle_;
};

// A fresh client for one call.
HttpReply fetch(const HttpCall& call);

}  // namespace httpd_test
