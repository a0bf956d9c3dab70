#include "outbound/scanner.h"

#include "config/config.h"
#include "driver/log.h"
#include "outbound/scanner_state.h"
#include "outbound/scanner_walk.h"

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
  tScannerState& state = ScannerState();
  state.ScanDepth = 1;
  for (const tDirEntry& entry : listing) AnalyzeEntry(dir, entry);
  state.ScanDepth = 0;
}

// Node directories are not nested and their subdirectories are not listed,
// so the walk never goes deeper than this, whatever links the tree holds.
void AnalyzeNodeDirectory(const std::string& dir) {
  LogLine("Analyze " + dir, 1);
  const tDirListing listing =
      ListDirectory(dir, "*.*", static_cast<uint8_t>(faAnyFile & ~faDirectory));
  if (listing.empty()) return;
  tScannerState& state = ScannerState();
  // Back to the depth of the directory that holds this one (normally 1).
  const int outerDepth = state.ScanDepth;
  state.ScanDepth = 2;
  for (const tDirEntry& entry : listing) AnalyzeEntry(dir, entry);
  state.ScanDepth = outerDepth;
}
