/*
 * Reads a drive's total and free space, trying the extended query where UseExtendedQuery allows
 * it; when that fails, the basic query decides the result.
 */
#include "platform/platform.h"
#include "platform/win32/fat32_rule.h"
#include "template/fields_handlers.h"

bool DriveSpaceForFields(char letter, int64_t& total, int64_t& free) {
  tPlatform& platform = Platform();
  if (UseExtendedQuery(platform.DriveFileSystem(letter), platform.HasExtendedSpaceQuery()) &&
      platform.DriveSpaceExtended(letter, total, free))
    return true;
  return platform.DriveSpaceBasic(letter, total, free);
}
