// The flow files and point directories of a directory that the scan is
// about to read and list, announced to the platform in the order the scan
// uses them, so that it may do that ahead while the scan works on the
// entries before them.
#pragma once

#include <string>

#include "outbound/classify.h"
#include "outbound/listed_files.h"
#include "outbound/scanner.h"

// Whether the scan of a directory at scanDepth (outside node directories)
// reads entry as a flow file or list file, or lists it as a point
// directory, when its name decodes: by the class that ClassifyName gives.
// directory receives which of the two.
bool IsExpectedEntry(const tDirEntry& entry, int scanDepth, bool& directory);
// The same by the class of the entry's shape.
bool IsExpectedEntry(const tDirEntry& entry, tNameClass shape, bool& directory);

// Announces those entries of listing, the entries of dir as the system
// spells it, while it lives, when the platform may read them ahead; the
// listing is held outside a node directory at the scan depth it is read at.
class tFlowFilesExpected {
 public:
  tFlowFilesExpected(const std::string& dir, const tHeldListing& listing);
  ~tFlowFilesExpected();
  tFlowFilesExpected(const tFlowFilesExpected&) = delete;
  tFlowFilesExpected& operator=(const tFlowFilesExpected&) = delete;

 private:
  bool Announced;
};
