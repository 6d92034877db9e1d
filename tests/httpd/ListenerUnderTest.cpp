/*
 * Starts a listener with its sink already attached and builds URLs from the port of the matching
 * loopback server.
 */
#include "ListenerUnderTest.h"

namespace httpd_test {

ListenerUnderTest::ListenerUnderTest()
{
    listener->setEventSink(sink);
    startResult = listener->start(0);
    ports = n7httpd::listeningPorts(*listener);
}

std::string ListenerUnderTest::url(const std::string& host, const std::string& target) const
{
    const auto port = host == "[::1]" ? ports.ipv6 : ports.ipv4;
    return "http://" + host + ":" + std::to_string(port) + target;
}

std::string loopbackName(const ::testing::TestParamInfo<std::string>& info)
{
    // GoogleTest names cannot contain brackets or colons.
    return info.param == "[::1]" ? "IPv6" : "IPv4";
}

}  // namespace httpd_test
