// The free-memory figure of the Win32 memory status: the smaller of the
// free virtual address space and free physical memory plus free page-file
// space, as a 32-bit count (a 64-bit process sees far more than 4 GiB).
#pragma once

#include <cstdint>

inline uint32_t AvailableMemoryOf(uint64_t freeVirtual, uint64_t freePhysical,
                                  uint64_t freePageFile) {
  const uint64_t most = UINT64_MAX;
  uint64_t committable = freePhysical > most - freePageFile
                             ? most
                             : freePhysical + freePageFile;
  uint64_t figure = freeVirtual < committable ? freeVirtual : committable;
  return figure > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(figure);
}
