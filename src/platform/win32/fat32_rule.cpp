#include "platform/win32/fat32_rule.h"

bool UseExtendedQuery(const std::string& fileSystemName, bool extendedAvailable) {
  return extendedAvailable && fileSystemName.compare(0, 5, "FAT32") == 0;
}
