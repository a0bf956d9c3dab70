#include "outbound/scanner_listing.h"

#include "config/paths.h"
#include "config/text.h"
#include "driver/log.h"
#include "driver/memory_guard.h"
#include "outbound/dir_filter.h"

namespace {

// The name that path itself has in its parent's listing, upper-cased and
// without its extension; empty when path ends in a delimiter.
std::string OwnName(const std::string& path) {
  size_t start = 0;
  for (size_t i = 0; i < path.size(); ++i)
    if (IsDelimiter(path[i]) || path[i] == ':') start = i + 1;
  std::string base;
  SplitExtension(UpCaseText(path.substr(start)), base);
  return base;
}

void Append(tDirListing& listing, const tDirEntry& entry) {
  if (MemoryShort(sizeof(tDirEntry))) StopOutOfMemory(mpDirEntry);
  if (LogWanted(2)) LogLine("Found " + entry.Name, 2);
  listing.push_back(entry);
}

}  // namespace

tDirListing ListDirectory(const std::string& path, const std::string& mask,
                          uint8_t filter) {
  if (LogWanted(2)) LogLine("Scan " + path + mask, 2);
  const std::string ownName = OwnName(path);

  std::vector<tFoundEntry> found;
  const tListStatus status = Platform().ListEntries(path + mask, found);
  tDirListing listing;
  if (status == tListStatus::PathMissing) {
    LogLine("Path of directory " + path + " not found", 0);
    return listing;
  }
  // A directory that exists but cannot be read lists what the platform
  // gave before it failed, which is normally nothing.
  bool ownNameSeen = false;
  for (const tFoundEntry& entry : found) {
    if (entry.Name == "." || entry.Name == "..") continue;
    if (!EntryPassesFilter(entry.Attr, filter)) continue;
    Append(listing, entry);
    if (UpCaseText(entry.Name) == ownName) ownNameSeen = true;
  }
  if (!ownNameSeen && !ownName.empty()) {
    tDirEntry own;
    own.Attr = filter;
    own.Name = ownName;
    Append(listing, own);
  }
  return listing;
}
