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

#include "outbound/classify.h"
#include "platform/folded_names.h"
#include "platform/platform.h"

// Keeps the listing of dir (ending in a delimiter) for lookups while it
// lives; the walk holds one per directory it is in. The shape of every
// name (ListedNameShape in a directory at scanDepth, in a node directory or
// not) is taken once here, for the announcement of the flow files, the
// analysis of each entry and the flow-file lines that name them.
class tHeldListing {
 public:
  tHeldListing(const std::string& dir, const std::vector<tFoundEntry>& entries,
               bool inNodeDirectory, int scanDepth);
  ~tHeldListing();
  tHeldListing(const tHeldListing&) = delete;
  tHeldListing& operator=(const tHeldListing&) = delete;

  // The place of the entry named name: the one spelled so, else the first
  // in listing order that equals it without regard to ASCII case; Size()
  // when there is none.
  size_t Find(std::string_view name);
  const std::string& Dir() const { return Directory; }
  size_t Size() const { return Entries.size(); }
  const tFoundEntry& Entry(size_t place) const { return Entries[place]; }
  const tNameShape& Shape(size_t place) const { return Shapes[place]; }

 private:
  std::string Directory;
  const std::vector<tFoundEntry>& Entries;
  std::vector<tNameShape> Shapes;
  tFoldedNameIndex Index;
};

// The first entry that a flow-file line (a path, perhaps with wildcards)
// names, as Platform().ListEntries would give it: from a held listing when
// the line's directory is held and the listing has the name, else from the
// system, asked once per line text in a run (ScannerState() keeps both).
// A line longer than Platform().LongestPath() is always asked of the system.
// Null when nothing matches; the entry stays valid while the listing that
// holds it is held, or for the rest of the run. lineShape receives a class
// that tells bundles (ncBundle) and TIC files (ncTic) by the line's name as
// NameShape(line, false, 0) does, taken from the held listing when that
// has the entry.
const tFoundEntry* LookUpListedFile(const std::string& line, tNameClass& lineShape);
