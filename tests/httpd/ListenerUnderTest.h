#pragma once

#include "TestSink.h"
#include "httpd/ListenerPorts.h"
#include "httpd/RequestListener.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace httpd_test {

// A listener with a TestSink, started on port 0 on both loopback addresses.
struct ListenerUnderTest {
    ListenerUnderTest();

    // host is "127.0.0.1" or "[::1]"; the port is that server's.
    std::string url(const std::string& host, const std::string& target) const;

    boost::shared_ptr<TestSink> sink = boost::make_shared<TestSink>();
    boost::shared_ptr<RequestListener> listener = RequestListener::createInstance();
    int startResult = -1;
    n7httpd::ListenerPorts ports;
};

// For suites run against both servers: the hosts of ListenerUnderTest::url,
// and the test names they give.
inline const std::vector<std::string> kLoopbackHosts = {"127.0.0.1", "[::1]"};
std::string loopbackName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace httpd_test
