// The Win32 rule for drive sizes: the basic free-space query cannot report
// more than 2 GB, so a FAT32 drive is asked through the extended query when
// the system offers it. Portable, so that every build can test it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

// True when the extended query is to be asked: the file-system name begins
// with "FAT32" and the extended query is available.
bool UseExtendedQuery(const std::string& fileSystemName, bool extendedAvailable);
// The drive's size and free space by the rule: the extended query for a
// FAT32 drive when the system has it, the basic query otherwise and when the
// extended one fails. False when the drive cannot be queried.
bool DriveSpaceByFat32Rule(tPlatform& platform, char letter, int64_t& total,
                           int64_t& free);
