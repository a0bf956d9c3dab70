// The start-up lookup of the extended free-space query. The program asks the
// already loaded kernel32.dll for the entry point by name and never loads a
// library for it: systems without the entry point answer every drive from
// the basic query. Kept free of system headers so that both outcomes can be
// checked on any host with a resolver of the test's own.
#pragma once

#include <functional>

// Returns the address of entry in the loaded module, or null when the
// module is not loaded or has no such entry.
using tEntryResolver =
    std::function<void*(const char* module, const char* entry)>;

inline constexpr const char* ExtendedSpaceModule = "kernel32.dll";
inline constexpr const char* ExtendedSpaceEntry = "GetDiskFreeSpaceExA";

// Null when the extended query is not available.
inline void* LookUpExtendedSpaceQuery(const tEntryResolver& resolve) {
  return resolve ? resolve(ExtendedSpaceModule, ExtendedSpaceEntry) : nullptr;
}
