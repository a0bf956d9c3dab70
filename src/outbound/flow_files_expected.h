// The flow files of an outbound directory that the scan is about to read,
// announced to the platform in the order the scan reads them, so that it
// may read them ahead while the scan works on the entries before them.
#pragma once

#include <string>

#include "outbound/scanner.h"

// An entry that the scan of an outbound directory reads as a flow file: a
// file of some size named NNNNnnnn.?LO (8 hex digits, a flavour letter).
// A name of another shape is not announced: it is opened when it is read.
bool IsExpectedFlowFile(const tDirEntry& entry);

// Announces the flow files of listing (the entries of dir) while it lives.
class tFlowFilesExpected {
 public:
  tFlowFilesExpected(const std::string& dir, const tDirListing& listing);
  ~tFlowFilesExpected();
  tFlowFilesExpected(const tFlowFilesExpected&) = delete;
  tFlowFilesExpected& operator=(const tFlowFilesExpected&) = delete;
};
