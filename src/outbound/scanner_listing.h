// Directory listings of the outbound scanner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

// One entry of a listing: attributes, DOS-style stamp, size and name, as
// the platform reports them (sizes in 64 bits).
using tDirEntry = tFoundEntry;
using tDirListing = std::vector<tDirEntry>;

// The entries of path + mask that pass filter, in the platform's order.
// When path names a directory of its own (it does not end in a delimiter)
// and the listing lacks it, it is added, so that the main outbound is
// scanned even when the mask did not return it.
tDirListing ListDirectory(const std::string& path, const std::string& mask,
                          uint8_t filter);
