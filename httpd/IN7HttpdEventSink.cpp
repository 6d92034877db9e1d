/*
 * Defines the event sink's defaulted members out of line, which anchors its vtable here.
 */
#include "httpd/IN7HttpdEventSink.h"

IN7HttpdEventSink::IN7HttpdEventSink() = default;
IN7HttpdEventSink::IN7HttpdEventSink(const IN7HttpdEventSink&) = default;
IN7HttpdEventSink::~IN7HttpdEventSink() = default;
IN7HttpdEventSink& IN7HttpdEventSink::operator=(const IN7HttpdEventSink&) = default;
