// The outbound scanner: the walk over the outbound directories into the
// queue, the directory listings it reads, and what it knows while it walks
// (one process-wide record; ResetScannerState gives a fresh one).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/address.h"
#include "platform/platform.h"

// ---- Directory listings ----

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
// The same for the directory that path names as the log shows it, asked of
// the system under listedPath, its spelling in its parent's listing: a
// Windows file system finds an exact spelling at once and searches the
// whole directory for any other.
tDirListing ListDirectory(const std::string& path, const std::string& listedPath,
                          const std::string& mask, uint8_t filter);

// An entry is kept unless it carries one of the attributes hidden, system,
// volume, directory or archive that the filter does not include; read-only
// never excludes an entry. So filter faDirectory keeps directories and
// files without those attributes, faAnyFile keeps everything and
// faAnyFile & ~faDirectory every file.
bool EntryPassesFilter(uint8_t attr, uint8_t filter);

// ---- What the scanner knows while it walks ----

class tHeldListing;

// What the system gave for a flow-file line that no held listing answers.
struct tLookedUpFile {
  bool Found = false;
  tFoundEntry First;
};

// The hash of a flow-file line's text, eight bytes at a time.
struct tLineTextHash {
  size_t operator()(const std::string& text) const;
};

struct tScannerState {
  // 1 while the entries of an outbound directory are analysed, 2 inside a
  // point or node directory, 0 otherwise; picks the decoding of hex names.
  int ScanDepth = 0;
  // True while a flavour directory or filebox is analysed.
  bool InNodeDirectory = false;
  // The address decoded last: every item of the current entry goes to it.
  tAddress DecodedAddress;
  // The zone of the current zone directory, or the node of the last
  // 8-hex-digit node name (the node of a point directory).
  tAddress LastNodeAddress;
  // The flag text handed to the queue with the current entry's items.
  std::string CurrentFlags;
  // The listings of the directories the walk is in, innermost last.
  std::vector<tHeldListing*> HeldListings;
  // Flow-file lines looked up in the system, by their text.
  std::unordered_map<std::string, tLookedUpFile, tLineTextHash> LookedUp;
  // What the system gave for the line looked up last: kept for its room.
  std::vector<tFoundEntry> LookUpFound;
  // The name and the line of the flow file being read: kept for their
  // room, so that not every flow file allocates its own.
  std::string FlowFileName;
  std::string FlowLine;
};

tScannerState& ScannerState();
// Fresh scanner state (depth, node-directory flag, decoded addresses, flags).
void ResetScannerState();

// ---- The walk ----

// Walks BSO, FILEBOXES, LONGBSO and LONGFILEBOXES into the queue.
void ScanOutbound();

// The zone directories of the BinkleyTerm-style outbound BSO.
void ScanZoneDirectories();
// The zone of a zone directory's name (its extension, or DEFZONE without
// one); false, with a log line, for an extension that is no zone.
bool ZoneFromDirectory(const std::string& base, const std::string& name);
// An outbound directory (dir ends in a delimiter).
void AnalyzeDirectory(const std::string& dir);
// A point directory or node directory: its files, no subdirectories. dir
// has upper-cased names, as the log shows them; listedDir spells it as the
// listings gave it, and the system is asked under that spelling.
void AnalyzeNodeDirectory(const std::string& dir, const std::string& listedDir);
void AnalyzeEntry(const std::string& dir, const std::string& listedDir, const tDirEntry& entry);
