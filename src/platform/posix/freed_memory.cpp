#include "platform/posix/freed_memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

// The readers allocate the flow files' bytes on their threads and the scan
// frees them on its own. Each such free of a large file's bytes left more
// than glibc's default 128 KB free at the top of the reader's heap, which
// glibc then gave back to the system, so the next read faulted the same
// pages in again: three point directories of 1,500 files of 65,000 bytes
// took 40,000 page faults with the readers and 700 without them. Fixing
// the thresholds keeps up to 8 MB of freed memory, and blocks under 4 MB
// come from the heaps, where they are reused, rather than from mappings of
// their own.
void KeepFreedMemory() {
#if defined(__GLIBC__) && defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
  mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
  mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
#endif
}
