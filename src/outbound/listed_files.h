// What the scan knows of the files that flow files name. A hub's flow files
// name tens of thousands of bundles in the outbound that the scan is
// listing anyway, and the same attached file for many nodes: both are
// answered from what the scan has already read instead of asking the system
// once per line. The answers are those of the listing (or of the first
// lookup) in this run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/folded_names.h"
#include "platform/platform.h"

// Keeps the listing of dir (ending in a delimiter) for lookups while it
// lives; the walk holds one per directory it is in.
class tHeldListing {
 public:
  tHeldListing(const std::string& dir, const std::vector<tFoundEntry>& entries);
  ~tHeldListing();
  tHeldListing(const tHeldListing&) = delete;
  tHeldListing& operator=(const tHeldListing&) = delete;

  // The entry named name: the one spelled so, else the first in listing
  // order that equals it without regard to ASCII case.
  const tFoundEntry* Find(std::string_view name);
  const std::string& Dir() const { return Directory; }

 private:
  std::string Directory;
  const std::vector<tFoundEntry>& Entries;
  tFoldedNameIndex Index;
};

// The first entry that a flow-file line (a path, perhaps with wildcards)
// names, as Platform().ListEntries would give it: from a held listing when
// the line's directory is held and the listing has the name, else from the
// system, asked once per line text in a run (ScannerState() keeps both).
// A line longer than Platform().LongestPath() is always asked of the system.
// Null when nothing matches; the entry stays valid while the listing that
// holds it is held, or for the rest of the run.
const tFoundEntry* LookUpListedFile(const std::string& line);
