// The flow files and point directories of a directory that the scan is
// about to read and list, announced to the platform in the order the scan
// uses them, so that it may do that ahead while the scan works on the
// entries before them.
#pragma once

#include <string>

#include "outbound/scanner.h"

// Whether the scan of a directory at scanDepth (outside node directories)
// reads entry as a flow file or list file, or lists it as a point
// directory, when its name decodes: by the class that ClassifyName gives.
// directory receives which of the two.
bool IsExpectedEntry(const tDirEntry& entry, int scanDepth, bool& directory);

// Announces those entries of listing, the entries of dir as the system
// spells it, while it lives.
class tFlowFilesExpected {
 public:
  tFlowFilesExpected(const std::string& dir, const tDirListing& listing, int scanDepth);
  ~tFlowFilesExpected();
  tFlowFilesExpected(const tFlowFilesExpected&) = delete;
  tFlowFilesExpected& operator=(const tFlowFilesExpected&) = delete;
};
