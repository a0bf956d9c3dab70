#include "outbound/flow_files_expected.h"

#include <vector>

#include "outbound/classify.h"
#include "platform/platform.h"

// As AnalyzeEntry: an empty flow file is not read, and only a directory is
// entered.
bool IsExpectedEntry(const tDirEntry& entry, int scanDepth, bool& directory) {
  directory = (entry.Attr & faDirectory) != 0;
  switch (NameShape(entry.Name, false, scanDepth)) {
    case ncFlowFile:
    case ncLongList:
      return !directory && entry.Size > 0;
    case ncPointDir:
      return directory;
    default:
      return false;
  }
}

tFlowFilesExpected::tFlowFilesExpected(const std::string& dir, const tDirListing& listing, int scanDepth) {
  std::vector<tExpectedEntry> entries;
  bool directory = false;
  for (const tDirEntry& entry : listing)
    if (IsExpectedEntry(entry, scanDepth, directory)) entries.push_back({entry.Name, directory});
  Platform().ExpectReads(dir, entries);
}

tFlowFilesExpected::~tFlowFilesExpected() { Platform().EndExpectedReads(); }
