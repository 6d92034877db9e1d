/*
 * Loads pages from a running listener in headless Chromium and checks the document the browser
 * built from them. Each test runs once per loopback address: the fixture starts a listener,
 * dumpDom runs the browser as a child process, and its output is searched for the expected parts.
 */
#include "ListenerUnderTest.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using httpd_test::ListenerUnderTest;

constexpr char kChromium[] = "/usr/bin/chromium";

// The document as headless Chromium built it from the page at url, with a
// fresh profile; empty when Chromium failed.
std::string dumpDom(const std::string& url)
{
    const ostra::testing::TempFolder profile;
    // A browser that hangs is ended after 60 seconds, and the test then fails on whatever output
    // there is.
    std::string command = std::string("timeout 60 ") + kChromium +
                          " --headless --disable-gpu --disable-quic --no-first-run"
                          " --disable-background-networking --disable-component-update"
                          " --disable-sync --user-data-dir=" +
                          profile.path().string();
    // Chromium refuses to start as root with its sandbox on.
    if (geteuid() == 0) command += " --no-sandbox";
    // The quotes keep the shell from treating the brackets of an IPv6 URL as a pattern.
    command += " --dump-dom '" + url + "' 2>/dev/null";
    std::string dom;
    if (FILE* output = popen(command.c_str(), "r")) {
        char chunk[4096];
        while (std::size_t count = fread(chunk, 1, sizeof chunk, output)) dom.append(chunk, count);
        pclose(output);
    }
    return dom;
}

class Chromium : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running.
        if (!std::filesystem::exists(kChromium)) GTEST_SKIP() << "chromium is not installed";
        ASSERT_EQ(served.startResult, LISTENER_START_OK);
    }

    ListenerUnderTest served;
};

INSTANTIATE_TEST_SUITE_P(Loopback, Chromium,
                         ::testing::ValuesIn(httpd_test::kLoopbackHosts),
                         httpd_test::loopbackName);

TEST_P(Chromium, ReadsTheAliveAnswer)
{
    served.sink->status = HTTPD_STATUS_BUSY;
    const std::string dom = dumpDom(served.url(GetParam(), "/api/alive/"));
    // Chromium shows a plain JSON reply inside a pre element of a page it makes itself.
    EXPECT_NE(dom.find("<pre>{\"message\":\"busy\"}</pre>"), std::string::npos) << dom;
    // At least one, as the browser may send more than one request.
    EXPECT_GE(served.sink->statusCalls(), 1);
}

TEST_P(Chromium, ReadsTheCrossDomainPolicy)
{
    const std::string dom = dumpDom(served.url(GetParam(), "/crossdomain.xml"));
    for (const char* part : {"<cross-domain-policy", "permitted-cross-domain-policies=\"all\"",
                             "<allow-access-from domain=\"*\"",
                             "<allow-http-request-headers-from domain=\"*\" headers=\"*\""}) {
        EXPECT_NE(dom.find(part), std::string::npos) << part << "\n" << dom;
    }
}

}  // namespace
