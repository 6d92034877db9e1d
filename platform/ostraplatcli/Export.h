/*
 * Gives symbols default visibility while OSTRAPLAT_BUILDING is defined, and nothing otherwise.
 */
#pragma once

#if defined(OSTRAPLAT_BUILDING)
#define OSTRAPLAT_API __attribute__((visibility("default")))
#else
#define OSTRAPLAT_API
#endif
