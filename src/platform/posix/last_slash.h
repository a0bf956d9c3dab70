// The last "/" of a host path, found by memrchr, which looks at many bytes
// at a time where std::string::rfind looks at one: the host layer looks
// for it in the path of every file the scan opens.
#pragma once

#include <string.h>

#include <string>

// The place of the last "/" among the first end bytes of path; npos when
// there is none.
inline size_t LastSlashBefore(const std::string& path, size_t end) {
  const void* slash = memrchr(path.data(), '/', end);
  return slash ? static_cast<size_t>(static_cast<const char*>(slash) - path.data()) : std::string::npos;
}
