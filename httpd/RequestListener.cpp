#include "httpd/RequestListener.h"

#include "httpd/RequestListenerImpl.h"

#include <boost/make_shared.hpp>

RequestListener::RequestListener() = default;
RequestListener::RequestListener(const RequestListener&) = default;
RequestListener::~RequestListener() = default;
RequestListener& RequestListener::operator=(const RequestListener&) = default;

boost::shared_ptr<RequestListener> RequestListener::createInstance()
{
    return boost::make_shared<Impl>();
}
