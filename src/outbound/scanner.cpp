// The outbound scanner: it walks the zone directories of the BinkleyTerm-
// style outbound and the other outbound directories, and books what each
// entry counts for to the queue.
#include "outbound/scanner.h"

#include <optional>
#include <utility>

#include "config/config.h"
#include "config/paths.h"
#include "config/text.h"
#include "driver/log.h"
#include "driver/memory_guard.h"
#include "driver/troubles.h"
#include "outbound/classify.h"
#include "outbound/flow_file.h"
#include "outbound/flow_files_expected.h"
#include "outbound/listed_files.h"
#include "outbound/queue.h"

namespace {
tScannerState TheScannerState;
}

tScannerState& ScannerState() { return TheScannerState; }

void ResetScannerState() { TheScannerState = tScannerState(); }

// ---- Directory listings ----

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

// "." or "..".
bool IsDotName(const std::string& name) {
  return !name.empty() && name.size() <= 2 && name[0] == '.' && name.back() == '.';
}

// A directory that VNT.CTL names (BSO also without its delimiter, as its
// zones are listed), not one found in the outbound.
bool IsDirectorySetting(const std::string& path) {
  if (!Config) return false;
  const tConfig& c = *Config;
  for (const std::string* setting : {&c.Bso, &c.FileBoxes, &c.LongBso, &c.LongFileBoxes}) {
    if (setting->empty()) continue;
    if (path == *setting) return true;
    if (EndsWithDelimiter(*setting) && path == setting->substr(0, setting->size() - 1)) return true;
  }
  return false;
}

// Every entry kept is checked against the memory left and logged.
void Keep(const tDirEntry& entry) {
  if (MemoryShort(sizeof(tDirEntry))) StopOutOfMemory(mpDirEntry);
  if (LogWanted(2)) LogLine("Found " + entry.Name, 2);
}

void Append(tDirListing& listing, tDirEntry&& entry) {
  Keep(entry);
  listing.push_back(std::move(entry));
}

}  // namespace

bool EntryPassesFilter(uint8_t attr, uint8_t filter) {
  const uint8_t excluding = faHidden | faSysFile | faVolumeId | faDirectory |
                            faArchive;
  return (attr & excluding & ~filter) == 0;
}

tDirListing ListDirectory(const std::string& path, const std::string& mask,
                          uint8_t filter) {
  return ListDirectory(path, path, mask, filter);
}

tDirListing ListDirectory(const std::string& path, const std::string& listedPath,
                          const std::string& mask, uint8_t filter) {
  if (LogWanted(2)) LogLine("Scan " + path + mask, 2);
  const std::string ownName = OwnName(path);

  std::vector<tFoundEntry> found;
  std::string pattern;
  pattern.reserve(listedPath.size() + mask.size());
  pattern.append(listedPath).append(mask);
  const tListStatus status = Platform().ListEntries(pattern, found);
  tDirListing listing;
  if (status == tListStatus::PathMissing) {
    if (IsDirectorySetting(path))
      TellMissingDirectory(path);
    else  // gone since it was listed
      LogLine("Path of directory " + path + " not found", 0);
    return listing;
  }
  // A directory that exists but cannot be read is told, and lists what the
  // platform gave before it failed, which is normally nothing.
  if (status == tListStatus::Failed)
    TellUnreadable(path.substr(0, (path + mask).find_last_of("\\/:") + 1), Platform().LastFailure().Reason);
  // The entries kept are moved to the front of the platform's own list,
  // which then becomes the listing.
  bool ownNameSeen = false;
  listing.swap(found);
  size_t kept = 0;
  for (size_t i = 0; i < listing.size(); ++i) {
    tDirEntry& entry = listing[i];
    if (IsDotName(entry.Name)) continue;
    if (!EntryPassesFilter(entry.Attr, filter)) continue;
    if (!ownNameSeen && !ownName.empty() && UpCaseText(entry.Name) == ownName) ownNameSeen = true;
    Keep(entry);
    if (kept != i) listing[kept] = std::move(entry);
    ++kept;
  }
  listing.resize(kept);
  if (!ownNameSeen && !ownName.empty()) {
    tDirEntry own;
    own.Attr = filter;
    own.Name = ownName;
    Append(listing, std::move(own));
  }
  return listing;
}

// ---- The zone directories: OUTBOUND for the default zone, OUTBOUND.ZZZ
// (three hex digits) for zone ZZZ ----


namespace {

bool ReadZoneDigits(const std::string& digits, uint16_t& zone) {
  if (digits.size() != 3) return false;
  int value = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return false;
    value = value * 16 + digit;
  }
  zone = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

void ScanZoneDirectories() {
  ScannerState().ScanDepth = 0;
  std::string base = Config->Bso;
  if (EndsWithDelimiter(base)) base.pop_back();
  const tDirListing zones = ListDirectory(base, ".*", faDirectory);
  for (const tDirEntry& entry : zones) {
    if (!ZoneFromDirectory(base, entry.Name)) continue;
    std::string unused;
    AnalyzeDirectory(base + SplitExtension(entry.Name, unused) + Delimiter());
  }
}

bool ZoneFromDirectory(const std::string& base, const std::string& name) {
  tScannerState& state = ScannerState();
  ClearAddress(state.DecodedAddress);
  std::string unused;
  const std::string dottedExt = SplitExtension(name, unused);
  uint16_t zone = Config->DefZone;
  if (dottedExt.size() > 1 && !ReadZoneDigits(dottedExt.substr(1), zone)) {
    LogLine("Bad directory name " + name, 0);
    return false;
  }
  state.LastNodeAddress = tAddress{zone, 0, 0, 0};
  LogLine("Set zone " + DecimalText(zone) + " for scanning directory " + base +
              dottedExt + Delimiter(),
          2);
  return true;
}

// ---- The outbound, point and node directories ----

void ScanOutbound() {
  const tConfig& config = *Config;
  LogLine("Scan file boxes and binkley style outbound directory", 0);
  ScannerState().InNodeDirectory = false;
  if (!config.Bso.empty()) ScanZoneDirectories();
  if (!config.FileBoxes.empty() && config.FileBoxes != config.Bso)
    AnalyzeDirectory(config.FileBoxes);
  if (!config.LongBso.empty() && config.LongBso != config.Bso &&
      config.LongBso != config.FileBoxes)
    AnalyzeDirectory(config.LongBso);
  if (!config.LongFileBoxes.empty() && config.LongFileBoxes != config.Bso &&
      config.LongFileBoxes != config.FileBoxes &&
      config.LongFileBoxes != config.LongBso)
    AnalyzeDirectory(config.LongFileBoxes);
}

void AnalyzeDirectory(const std::string& dir) {
  LogLine("Analyze " + dir, 1);
  const tDirListing listing = ListDirectory(dir, "*.*", faAnyFile);
  if (listing.empty()) return;
  tHeldListing held(dir, listing);
  const tFlowFilesExpected expected(dir, listing, 1);
  tScannerState& state = ScannerState();
  state.ScanDepth = 1;
  for (const tDirEntry& entry : listing) AnalyzeEntry(dir, dir, entry);
  state.ScanDepth = 0;
}

// Node directories are not nested and their subdirectories are not listed,
// so the walk never goes deeper than this, whatever links the tree holds.
void AnalyzeNodeDirectory(const std::string& dir, const std::string& listedDir) {
  if (LogWanted(1)) LogLine("Analyze " + dir, 1);
  const tDirListing listing =
      ListDirectory(dir, listedDir, "*.*", static_cast<uint8_t>(faAnyFile & ~faDirectory));
  if (listing.empty()) return;
  tHeldListing held(dir, listing);
  tScannerState& state = ScannerState();
  // A node directory's entries are never read as flow files.
  std::optional<tFlowFilesExpected> expected;
  if (!state.InNodeDirectory) expected.emplace(listedDir, listing, 2);
  // Back to the depth of the directory that holds this one (normally 1).
  const int outerDepth = state.ScanDepth;
  state.ScanDepth = 2;
  for (const tDirEntry& entry : listing) AnalyzeEntry(dir, listedDir, entry);
  state.ScanDepth = outerDepth;
}

// ---- What one entry of an outbound, point or node directory counts for ----


namespace {

// A packet of 60 bytes holds a header and no message: with EMPTYPACKASPOLL
// it stands for a poll, not for mail.
constexpr int64_t EmptyPacketSize = 60;

// Only a directory is entered: a file whose name has the shape of a point
// directory, flavour directory or filebox (binkd keeps NNNNnnnn.HLD and
// NNNNnnnn.TRY files in the outbound) counts for nothing.
bool IsDirectory(const tDirEntry& entry) {
  return (entry.Attr & faDirectory) != 0;
}

// dir + name + the delimiter, built in one string.
std::string SubdirectoryPath(const std::string& dir, const std::string& name) {
  std::string path;
  path.reserve(dir.size() + name.size() + 1);
  path.append(dir).append(name).push_back(Platform().Delimiter());
  return path;
}

void EnterNodeDirectory(const std::string& dir, const std::string& listedDir) {
  tScannerState& state = ScannerState();
  if (state.InNodeDirectory) return;
  state.InNodeDirectory = true;
  AnalyzeNodeDirectory(dir, listedDir);
  state.InNodeDirectory = false;
}

}  // namespace

void AnalyzeEntry(const std::string& dir, const std::string& listedDir, const tDirEntry& entry) {
  const tConfig& config = *Config;
  tScannerState& state = ScannerState();
  // Names are mostly listed upper-case already.
  std::string upperName;
  if (HasLowerCaseLetter(entry.Name)) {
    upperName.assign(entry.Name);
    UpCaseInPlace(upperName);
  }
  const std::string& name = upperName.empty() ? entry.Name : upperName;
  if (LogWanted(1)) LogLine("Analyze " + name, 1);
  const tNameClass nameClass = ClassifyUpperCasedName(name, state.CurrentFlags);
  const tAddress address = state.DecodedAddress;
  // Only the directories entered below classify names again, and nothing
  // after them uses the flags.
  const std::string& flags = state.CurrentFlags;

  switch (nameClass) {
    case ncNone:
      if (state.InNodeDirectory)
        AddMail(address, mkFile, entry.Size, entry.Stamp, flags);
      break;
    case ncPacket:
    case ncLongMail:
      if (!(config.EmptyPackAsPoll && entry.Size == EmptyPacketSize))
        AddMail(address, mkNetMail, entry.Size, entry.Stamp, flags);
      break;
    case ncFlowFile:
    case ncLongList:
      if (entry.Size > 0) {
        MarkNodeDated(address, entry.Stamp, flags);
        ReadFlowFile(dir, listedDir, name, entry.Name, flags);
      } else if (config.AaDateTime) {
        MarkNodeDated(address, entry.Stamp, flags);
      }
      break;
    case ncBusy:
    case ncLongBusy:
      if (config.SkipBusyFlag) break;
      if (config.AaDateTime)
        MarkNodeDated(address, entry.Stamp, flags);
      else
        MarkNode(address, flags);
      break;
    case ncRequest:
    case ncLongRequest:
      AddMail(address, mkRequest, entry.Size, entry.Stamp, flags);
      break;
    case ncPointDir:
      if (IsDirectory(entry))
        AnalyzeNodeDirectory(SubdirectoryPath(dir, name), SubdirectoryPath(listedDir, entry.Name));
      break;
    case ncFlavourDir:
    case ncShortFilebox:
    case ncLongFilebox:
      if (IsDirectory(entry))
        EnterNodeDirectory(SubdirectoryPath(dir, name), SubdirectoryPath(listedDir, entry.Name));
      break;
    case ncBundle:
      if (state.InNodeDirectory)
        AddMail(address, mkArcMail, entry.Size, entry.Stamp, flags);
      break;
    case ncTic:
      if (state.InNodeDirectory)
        AddMail(address, mkTic, entry.Size, entry.Stamp, flags);
      break;
    case ncStatus:
    case ncFailed:
      break;
  }
}
