// Drive queries of the Win32 layer; none writes to the console.
#include <windows.h>

#include "platform/win32/api/win32_paths.h"
#include "platform/win32/api/win32_platform.h"

namespace {

using tDiskFreeSpaceEx = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER,
                                       PULARGE_INTEGER);

}  // namespace

// Bit 0 stands for A:, so a mask of 12 means C: and D:; 0 means that the call failed.
uint32_t tWin32Platform::DriveMask() { return GetLogicalDrives(); }

// Gives an empty text both for a drive without a label and for a failed query, so a caller cannot
// tell the two apart.
std::string tWin32Platform::DriveLabel(char letter) {
  char label[256] = {};
  if (!GetVolumeInformationA(DriveRoot(letter).c_str(), label, sizeof(label),
                             nullptr, nullptr, nullptr, nullptr, 0))
    return std::string();
  label[sizeof(label) - 1] = '\0';
  return label;
}

// The fallback text does not begin with "FAT32", so a drive that fails here is sized by the basic
// query.
std::string tWin32Platform::DriveFileSystem(char letter) {
  char name[256] = {};
  if (!GetVolumeInformationA(DriveRoot(letter).c_str(), nullptr, 0, nullptr,
                             nullptr, nullptr, name, sizeof(name)))
    return "Unknown";
  name[sizeof(name) - 1] = '\0';
  return name;
}

bool tWin32Platform::DriveSpaceBasic(char letter, int64_t& total,
                                     int64_t& free) {
  DWORD sectorsPerCluster = 0, bytesPerSector = 0;
  DWORD freeClusters = 0, totalClusters = 0;
  if (!GetDiskFreeSpaceA(DriveRoot(letter).c_str(), &sectorsPerCluster,
                         &bytesPerSector, &freeClusters, &totalClusters)) {
    total = -1;
    free = -1;
    return false;
  }
  // Multiplied in 64 bits: 1,000,000 clusters of 8 sectors of 512 bytes give 4,096,000,000, more
  // than a signed 32-bit count holds.
  total = ClusterBytes(totalClusters, sectorsPerCluster, bytesPerSector);
  free = ClusterBytes(freeClusters, sectorsPerCluster, bytesPerSector);
  return true;
}

bool tWin32Platform::DriveSpaceExtended(char letter, int64_t& total,
                                        int64_t& freeToCaller) {
  // Set before the first exit, so that a missing entry point and a failed call both leave -1.
  total = -1;
  freeToCaller = -1;
  if (ExtendedQuery == nullptr) return false;
  auto query = reinterpret_cast<tDiskFreeSpaceEx>(ExtendedQuery);
  ULARGE_INTEGER callerFree, totalBytes, totalFree;
  if (!query(DriveRoot(letter).c_str(), &callerFree, &totalBytes, &totalFree))
    return false;
  total = static_cast<int64_t>(totalBytes.QuadPart);
  // The caller's share, which a disk quota can make smaller than totalFree.
  freeToCaller = static_cast<int64_t>(callerFree.QuadPart);
  return true;
}
