/*
 * Answers null for each module and procedure asked for, whatever the arguments.
 */
#include "platform/Module.h"

namespace ostra::core::platform {

ModuleHandle GetModuleHandleW(const char16_t*)
{
    return nullptr;
}

ProcAddress GetProcAddress(ModuleHandle, const char*)
{
    return nullptr;
}

}  // namespace ostra::core::platform
