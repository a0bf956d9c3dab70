// Path texts that the Win32 layer hands to the system.
#pragma once

#include <cstdint>
#include <string>

// The root of a drive: its letter, a colon and a backslash.
inline std::string DriveRoot(char letter) {
  return std::string(1, letter) + ":\\";
}

// The directory part of a listing pattern, as a path that the system can be
// asked about: "C:\FIDO\OUT\*.*" gives "C:\FIDO\OUT", "C:\*.*" gives "C:\",
// "\*.*" gives "\", "C:*.*" gives "C:" and a bare mask gives ".".
inline std::string DirectoryOfPattern(const std::string& pattern) {
  size_t cut = pattern.find_last_of("\\/:");
  if (cut == std::string::npos) return ".";
  if (pattern[cut] == ':') return pattern.substr(0, cut + 1);
  if (cut == 0) return pattern.substr(0, 1);
  if (pattern[cut - 1] == ':') return pattern.substr(0, cut + 1);
  return pattern.substr(0, cut);
}

// A file size of the two 32-bit halves that the system reports.
inline int64_t FileSizeOf(uint32_t high, uint32_t low) {
  return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}

// clusters x sectors per cluster x bytes per sector, held at the largest
// signed 64-bit count instead of wrapping.
inline int64_t ClusterBytes(uint32_t clusters, uint32_t sectorsPerCluster,
                            uint32_t bytesPerSector) {
  const uint64_t most = static_cast<uint64_t>(INT64_MAX);
  uint64_t sectors = static_cast<uint64_t>(clusters) * sectorsPerCluster;
  if (bytesPerSector != 0 && sectors > most / bytesPerSector) return INT64_MAX;
  return static_cast<int64_t>(sectors * bytesPerSector);
}
