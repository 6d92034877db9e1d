#pragma once

// What the listener library exports to its host; everything else stays hidden.
#if defined(N7HTTPD_BUILDING)
#define N7HTTPD_API __attribute__((visibility("default")))
#else
#define N7HTTPD_API
#endif
#define N7HTTPD_LOCAL __attribute__((visibility("hidden")))
