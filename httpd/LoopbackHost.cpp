/*
 * Compares a Host header, ignoring letter case, with three fixed loopback names and allows nothing
 * after the name but a port.
 */
#include "httpd/LoopbackHost.h"

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <array>
#include <cctype>

namespace n7httpd {
namespace {

constexpr std::array<std::string_view, 3> kLoopbackNames = {"127.0.0.1", "[::1]", "localhost"};

bool isPort(std::string_view text)
{
    return !text.empty() && text.size() <= 5 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

bool isLoopbackHost(std::string_view host)
{
    for (std::string_view name : kLoopbackNames) {
        if (host.size() < name.size() ||
            !boost::algorithm::iequals(host.substr(0, name.size()), name)) {
            continue;
        }
        const std::string_view rest = host.substr(name.size());
        // The remainder decides: "localhost:8080" leaves ":8080" and passes, while "localhosts"
        // leaves "s" and "localhost:" an empty port, and both fail.
        if (rest.empty() || (rest.front() == ':' && isPort(rest.substr(1)))) return true;
    }
    return false;
}

}  // namespace n7httpd
