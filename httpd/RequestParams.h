#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace n7httpd {

// A request's parameters in the order they arrived. Keys compare without
// regard to letter case and the first occurrence of a key wins.
class RequestParams {
public:
    void add(std::string key, std::string value);
    // Null when the key is absent.
    const std::string* find(std::string_view key) const;
    bool empty() const { return entries_.empty(); }

    // "a=1&b=2" as in a query or a form-encoded body: keys and values
    // percent-decoded, "+" read as a space, pairs with an empty key skipped.
    void addUrlEncoded(std::string_view text);
    // A multipart/form-data body: every part that names a field and is not a
    // file, its value taken as sent.
    void addMultipart(std::string_view body, std::string_view boundary);

    // The query's parameters, then, for a POST with a form-encoded or
    // multipart Content-Type, the body's.
    static RequestParams fromRequest(std::string_view query, bool isPost,
                                     std::string_view contentType, std::string_view body);

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace n7httpd
