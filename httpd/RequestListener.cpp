/*
 * Keeps the interface's defaulted members out of line and leaves creation to Impl, which the
 * public header only declares.
 */
#include "httpd/RequestListener.h"

#include "httpd/RequestListenerImpl.h"

RequestListener::RequestListener() = default;
RequestListener::RequestListener(const RequestListener&) = default;
RequestListener::~RequestListener() = default;
RequestListener& RequestListener::operator=(const RequestListener&) = default;

boost::shared_ptr<RequestListener> RequestListener::createInstance()
{
    return Impl::createForHost();
}
