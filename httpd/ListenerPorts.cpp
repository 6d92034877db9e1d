/*
 * Reads both servers' ports through the listener's implementation type; any other RequestListener
 * yields zeros for both.
 */
#include "httpd/ListenerPorts.h"

#include "httpd/RequestListenerImpl.h"

namespace n7httpd {

ListenerPorts listeningPorts(const RequestListener& listener)
{
    const auto* impl = dynamic_cast<const RequestListener::Impl*>(&listener);
    if (!impl) return {};
    return {impl->ipv4Server().port(), impl->ipv6Server().port()};
}

}  // namespace n7httpd
