#include "platform/os2/os2_replies.h"

namespace {

uint32_t Word16(const unsigned char* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8;
}

uint32_t Word32(const unsigned char* at) {
  return Word16(at) | Word16(at + 2) << 16;
}

// A text of at most length bytes that also stops at a NUL.
std::string TextAt(const unsigned char* at, size_t length) {
  std::string text;
  for (size_t i = 0; i < length && at[i] != 0; ++i) text += static_cast<char>(at[i]);
  return text;
}

// units x sectors per unit x bytes per sector, held at the largest signed
// 64-bit count instead of wrapping.
int64_t SpaceOf(uint32_t units, uint32_t sectorsPerUnit, uint32_t bytesPerSector) {
  const uint64_t most = static_cast<uint64_t>(INT64_MAX);
  uint64_t bytes = static_cast<uint64_t>(units) * sectorsPerUnit;
  if (bytesPerSector != 0 && bytes > most / bytesPerSector) return INT64_MAX;
  return static_cast<int64_t>(bytes * bytesPerSector);
}

}  // namespace

std::string Os2FileSystemName(const unsigned char* reply, size_t size) {
  const size_t header = 8;  // type, name length, driver name length, data length
  if (reply == nullptr || size < header) return "Unknown";
  const size_t nameLength = Word16(reply + 2);
  const size_t driverLength = Word16(reply + 4);
  const size_t driverAt = header + nameLength + 1;  // after the name's NUL
  if (driverLength == 0 || driverAt + driverLength > size) return "Unknown";
  std::string name = TextAt(reply + driverAt, driverLength);
  return name.empty() ? "Unknown" : name;
}

bool Os2AllocationSpace(const unsigned char* reply, size_t size, int64_t& total,
                        int64_t& free) {
  total = -1;
  free = -1;
  if (reply == nullptr || size < 18) return false;
  const uint32_t sectorsPerUnit = Word32(reply + 4), bytesPerSector = Word16(reply + 16);
  total = SpaceOf(Word32(reply + 8), sectorsPerUnit, bytesPerSector);
  free = SpaceOf(Word32(reply + 12), sectorsPerUnit, bytesPerSector);
  return true;
}

std::string Os2VolumeLabel(const unsigned char* reply, size_t size) {
  const size_t lengthAt = 4, labelAt = 5, capacity = 11;
  if (reply == nullptr || size <= lengthAt) return std::string();
  size_t length = reply[lengthAt];
  if (length > capacity) length = capacity;
  if (labelAt + length > size) return std::string();
  return TextAt(reply + labelAt, length);
}

uint32_t Os2AvailableMemory(uint32_t totalAvailable, uint32_t maxPrivate) {
  return totalAvailable < maxPrivate ? totalAvailable : maxPrivate;
}
