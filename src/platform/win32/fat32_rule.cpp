/*
 * Reads the drive's file-system name on each call to choose between the extended and the basic
 * query.
 */
#include "platform/win32/fat32_rule.h"

bool UseExtendedQuery(const std::string& fileSystemName, bool extendedAvailable) {
  // A name shorter than five characters, such as "FAT", simply compares unequal.
  return extendedAvailable && fileSystemName.compare(0, 5, "FAT32") == 0;
}

bool DriveSpaceByFat32Rule(tPlatform& platform, char letter, int64_t& total,
                           int64_t& free) {
  if (UseExtendedQuery(platform.DriveFileSystem(letter), platform.HasExtendedSpaceQuery()) &&
      platform.DriveSpaceExtended(letter, total, free))
    return true;
  return platform.DriveSpaceBasic(letter, total, free);
}
