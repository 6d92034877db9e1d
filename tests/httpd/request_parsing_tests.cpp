/*
 * These tests call the request helpers directly, without a server or sockets. They cover how
 * parameters are found in a query or body, how a path is matched to a handler, and which Host
 * values count as loopback. The parameter tests are driven by a table: each row holds the inputs
 * for RequestParams, a key to look up and the value expected. The other two use lists of accepted
 * and refused inputs inside the test.
 */
#include "httpd/LoopbackHost.h"
#include "httpd/RequestParams.h"
#include "httpd/ResourceTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using n7httpd::RequestParams;

// The name becomes part of the test's name, so it must be unique and consist of letters, digits or
// underscores. An expected value of nullopt means that the key is absent, which is different from
// an empty string.
struct ParamCase {
    const char* name;
    std::string query;
    bool isPost;
    std::string contentType;
    std::string body;
    std::string key;
    std::optional<std::string> expected;
};

// GoogleTest uses this to print a failing case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const ParamCase& c) { return out << c.name; }

class RequestParamsCases : public ::testing::TestWithParam<ParamCase> {};

TEST_P(RequestParamsCases, FindsTheExpectedValue)
{
    const ParamCase& c = GetParam();
    const RequestParams params =
        RequestParams::fromRequest(c.query, c.isPost, c.contentType, c.body);
    const std::string* found = params.find(c.key);
    // A key without a value must be found with an empty string, so the pointer is checked
    // separately from the text.
    if (c.expected) {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, *c.expected);
    } else {
        EXPECT_EQ(found, nullptr);
    }
}

const std::string kForm = "application/x-www-form-urlencoded";
// The boundary has to match the one that part writes.
const std::string kMultipart = "multipart/form-data; boundary=XyZ";

// The line break after the value belongs to the next delimiter and not to the value. The caller
// adds the closing --XyZ-- itself, which lets a case leave it out.
std::string part(const std::string& disposition, const std::string& value)
{
    return "--XyZ\r\nContent-Disposition: " + disposition + "\r\n\r\n" + value + "\r\n";
}

// In a query, =x has an empty key and is skipped, and the broken escapes %zz and %4 stay as
// written. In multipart bodies, \r\n--XyY differs from the delimiter in its last letter only and
// so remains part of the value. A part with a filename is skipped, and the name inside filename=
// must not be taken for name=. A part with no delimiter after it is dropped, so a body that was
// cut off doesn't yield a shortened value.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestParamsCases,
    ::testing::Values(
        ParamCase{"plain", "a=1&token=t", false, "", "", "token", "t"},
        ParamCase{"keyWithoutValue", "token", false, "", "", "token", ""},
        ParamCase{"emptyKeySkipped", "=x&&token=t", false, "", "", "", std::nullopt},
        ParamCase{"caseInsensitiveKey", "ToKeN=t", false, "", "", "TOKEN", "t"},
        ParamCase{"decodedKeyAndValue", "to%6Ben=a%2Fb+c", false, "", "", "token", "a/b c"},
        ParamCase{"badEscapesKept", "token=%zz%4", false, "", "", "token", "%zz%4"},
        ParamCase{"equalsInValue", "token=a=b", false, "", "", "token", "a=b"},
        ParamCase{"firstWins", "token=1&TOKEN=2", false, "", "", "token", "1"},
        ParamCase{"absent", "tokens=1", false, "", "", "token", std::nullopt},
        ParamCase{"formBody", "", true, kForm, "token=b", "token", "b"},
        ParamCase{"queryBeforeBody", "token=q", true, kForm, "token=b", "token", "q"},
        ParamCase{"formTypeParams", "", true, "application/x-www-form-urlencoded ; charset=x",
                  "token=b", "token", "b"},
        ParamCase{"bodyOnlyForPost", "", false, kForm, "token=b", "token", std::nullopt},
        ParamCase{"otherTypeIgnored", "", true, "text/plain", "token=b", "token", std::nullopt},
        ParamCase{"multipart", "", true, kMultipart,
                  part("form-data; name=\"a\"", "1") + part("form-data; name=\"token\"", "v%20") +
                      "--XyZ--\r\n",
                  "token", "v%20"},
        ParamCase{"multipartUnquotedName", "", true, kMultipart,
                  part("form-data; name=token", "v") + "--XyZ--", "token", "v"},
        ParamCase{"multipartQuotedBoundary", "", true, "multipart/form-data; boundary=\"XyZ\"",
                  part("form-data; name=\"token\"", "v") + "--XyZ--", "token", "v"},
        ParamCase{"multipartPreamble", "", true, kMultipart,
                  "preamble\r\n" + part("form-data; name=\"token\"", "v") + "--XyZ--", "token",
                  "v"},
        ParamCase{"multipartValueWithCrlf", "", true, kMultipart,
                  part("form-data; name=\"token\"", "a\r\n--XyY\r\nb") + "--XyZ--", "token",
                  "a\r\n--XyY\r\nb"},
        ParamCase{"multipartFileSkipped", "", true, kMultipart,
                  part("form-data; name=\"token\"; filename=\"t.txt\"", "f") + "--XyZ--", "token",
                  std::nullopt},
        ParamCase{"multipartFilenameIsNotName", "", true, kMultipart,
                  part("form-data; filename=\"token\"", "f") + "--XyZ--", "token", std::nullopt},
        ParamCase{"multipartCutOff", "", true, kMultipart,
                  "--XyZ\r\nContent-Disposition: form-data; name=\"token\"\r\n\r\nv", "token",
                  std::nullopt},
        ParamCase{"multipartWithoutBoundary", "", true, "multipart/form-data",
                  part("form-data; name=\"token\"", "v") + "--XyZ--", "token", std::nullopt},
        ParamCase{"multipartOtherBoundary", "", true, "multipart/form-data; boundary=Other",
                  part("form-data; name=\"token\"", "v") + "--XyZ--", "token", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResourceTable, MatchesLikeThePathsOfARouteTree)
{
    n7httpd::ResourceTable table;
    std::string hit;
    // Each handler keeps its own copy of the name and writes it to the shared hit, which tells
    // afterwards which route ran.
    const auto route = [&hit](std::string name) {
        return [&hit, name](const n7httpd::HttpRequest&, n7httpd::HttpAnswer&) { hit = name; };
    };
    table.add("/api/alive/", route("alive"));
    // This route also covers the paths under /api/alive, yet those must go to the more specific
    // one. /api/alivex falls back to it, as alivex is a different segment.
    table.add("/api", route("api"));
    table.add("/crossdomain.xml", route("policy"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/api/alive", "alive"},
        {"/api/alive/", "alive"},
        {"/api/alive/x/y", "alive"},
        {"/api/other", "api"},
        {"/api/", "api"},
        {"/api", "api"},
        {"/api/alivex", "api"},
        {"/crossdomain.xml", "policy"},
        {"/apix", ""},
        {"/", ""},
        {"", ""},
        {"crossdomain.xml", ""},
    };
    for (const auto& [path, expected] : cases) {
        // Clearing it first makes a path without a handler show up as an empty string and not as
        // the previous hit.
        hit.clear();
        n7httpd::HttpAnswer answer;
        if (const n7httpd::RequestHandler* handler = table.find(path)) (*handler)({}, answer);
        EXPECT_EQ(hit, expected) << path;
    }
}

TEST(LoopbackHost, AcceptsOnlyLoopbackNamesWithOptionalPort)
{
    // An IPv6 address needs its brackets, which keep its colons apart from the one before the
    // port.
    for (const char* host :
         {"127.0.0.1", "127.0.0.1:8080", "[::1]", "[::1]:1", "localhost", "LOCALHOST:65535"}) {
        EXPECT_TRUE(n7httpd::isLoopbackHost(host)) << host;
    }
    // The text must match as a whole: a trailing dot, a space on either side or a second port is
    // enough to refuse it. A port of six digits, as in localhost:123456, is refused too.
    for (const char* host : {"", "127.0.0.1.", "127.0.0.10", "::1", "[::1", "localhost.",
                             "localhost:", "localhost:123456", "localhost:-1", "evil.localhost",
                             "localhost.evil", "127.0.0.1 ", " 127.0.0.1", "127.0.0.1:80:80"}) {
        EXPECT_FALSE(n7httpd::isLoopbackHost(host)) << host;
    }
}

}  // namespace
