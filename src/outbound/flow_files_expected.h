// The flow files and point directories of an outbound directory that the
// scan is about to read and list, announced to the platform in the order
// the scan uses them, with the flow files of the point directories, so that
// it may do that ahead while the scan works on the entries before them.
#pragma once

#include <string>

#include "outbound/scanner.h"

// An entry that the scan of an outbound directory reads as a flow file: a
// file of some size named NNNNnnnn.?LO (8 hex digits, a flavour letter).
// A name of another shape is not announced: it is opened when it is read.
bool IsExpectedFlowFile(const tDirEntry& entry);
// A directory named NNNNnnnn.PNT, which the scan lists.
bool IsExpectedPointDirectory(const tDirEntry& entry);

// Announces the flow files and point directories of listing (the entries
// of dir) while it lives.
class tFlowFilesExpected {
 public:
  tFlowFilesExpected(const std::string& dir, const tDirListing& listing);
  ~tFlowFilesExpected();
  tFlowFilesExpected(const tFlowFilesExpected&) = delete;
  tFlowFilesExpected& operator=(const tFlowFilesExpected&) = delete;
};
