// The Win32 rule for drive sizes: the basic free-space query cannot report
// more than 2 GB, so a FAT32 drive is asked through the extended query when
// the system offers it. A pure decision, so that every build can apply it.
#pragma once

#include <string>

// True when the extended query is to be asked: the file-system name begins
// with "FAT32" and the extended query is available.
bool UseExtendedQuery(const std::string& fileSystemName, bool extendedAvailable);
