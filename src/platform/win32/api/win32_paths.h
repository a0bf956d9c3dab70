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

// Where the last component of a path begins (after its last delimiter).
inline size_t NameStartOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? 0 : cut + 1;
}

// Whether a name, without its extension, is one of the devices that the
// system finds in every directory (NUL, CON, COM1, LPT1 ...).
inline bool IsDeviceName(const std::string& name) {
  std::string base = name.substr(0, name.find('.'));
  for (char& c : base)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" ||
      base == "CONOUT$")
    return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '0' && base[3] <= '9';
}

// Whether a pattern's last component names one entry that an attribute
// query finds just as a directory search would: no wildcard, no drive or
// stream colon, no tilde of a short name, no trailing dot or space (which
// the system drops from the name), no device. Shares and the device
// namespace (\\...) are always searched.
inline bool NamesOneEntry(const std::string& pattern) {
  if (pattern.size() >= 2 && (pattern[0] == '\\' || pattern[0] == '/') &&
      (pattern[1] == '\\' || pattern[1] == '/'))
    return false;
  const size_t start = NameStartOf(pattern);
  if (start == pattern.size()) return false;
  if (pattern.find_first_of("*?<>\"|:~", start) != std::string::npos) return false;
  if (pattern.back() == '.' || pattern.back() == ' ') return false;
  return !IsDeviceName(pattern.substr(start));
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
