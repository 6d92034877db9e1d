#pragma once

// Stand-in for GetModuleHandleW / GetProcAddress: this platform loads no
// Windows modules, so no module is ever found and nothing is loaded.
namespace ostra::core::platform {

using ModuleHandle = void*;
using ProcAddress = void (*)();

ModuleHandle GetModuleHandleW(const char16_t* moduleName);
ProcAddress GetProcAddress(ModuleHandle module, const char* procName);

}  // namespace ostra::core::platform
