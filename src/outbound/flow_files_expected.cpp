/*
 * Selects entries by name shape, attributes and size, and keeps them announced to the platform for
 * one object's lifetime. They are collected in listing order; no address is decoded, so an entry
 * whose name later fails to decode may be announced too.
 */
#include "outbound/flow_files_expected.h"

#include <vector>

#include "outbound/classify.h"
#include "platform/platform.h"

// As AnalyzeEntry: an empty flow file is not read, and only a directory is
// entered.
bool IsExpectedEntry(const tDirEntry& entry, int scanDepth, bool& directory) {
  return IsExpectedEntry(entry, NameShape(entry.Name, false, scanDepth), directory);
}

bool IsExpectedEntry(const tDirEntry& entry, tNameClass shape, bool& directory) {
  // Set before the shape is judged, so it holds even when the result is false.
  directory = (entry.Attr & faDirectory) != 0;
  switch (shape) {
    case ncFlowFile:
    case ncLongList:
      return !directory && entry.Size > 0;
    case ncPointDir:
      return directory;
    default:
      return false;
  }
}

tFlowFilesExpected::tFlowFilesExpected(const std::string& dir, const tHeldListing& listing)
    : Announced(Platform().MayReadAhead(listing.Size())) {
  if (!Announced) return;
  std::vector<tExpectedEntry> entries;
  bool directory = false;
  for (size_t i = 0; i < listing.Size(); ++i) {
    const tDirEntry& entry = listing.Entry(i);
    if (IsExpectedEntry(entry, listing.Shape(i).Class, directory))
      entries.push_back({entry.Name, directory});
  }
  Platform().ExpectReads(dir, entries);
}

// Pairs with ExpectReads, which the constructor calls even when no entry qualified.
tFlowFilesExpected::~tFlowFilesExpected() {
  if (Announced) Platform().EndExpectedReads();
}
