// The zone directories of a BinkleyTerm-style outbound: OUTBOUND for the
// default zone, OUTBOUND.ZZZ (three hex digits) for zone ZZZ.
#include "config/config.h"
#include "config/paths.h"
#include "config/text.h"
#include "driver/log.h"
#include "outbound/scanner_state.h"
#include "outbound/scanner_walk.h"

namespace {

// Writes zone only on success, so a caller's preset value survives a failure. DigitError is
// shared, so it is cleared before the digits are read and tested after them: "01F" gives 0, 1,
// then 1 * 16 + 15 = 31.
bool ReadZoneDigits(const std::string& digits, uint16_t& zone) {
  if (digits.size() != 3) return false;
  DigitError = false;
  int value = 0;
  for (char c : digits) value = value * 16 + HexDigitValue(c);
  if (DigitError) return false;
  zone = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

void ScanZoneDirectories() {
  ScannerState().ScanDepth = 0;
  std::string base = Config->Bso;
  // Without its delimiter the base joins ".*" as a name pattern, and ListDirectory can add the
  // base directory itself if the listing lacks it.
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
  // No extension, or a lone dot, keeps DefZone.
  if (dottedExt.size() > 1 && !ReadZoneDigits(dottedExt.substr(1), zone)) {
    LogLine("Bad directory name " + name, 0);
    return false;
  }
  // Set before the caller enters AnalyzeDirectory, whose entries belong to this zone.
  state.LastNodeAddress = tAddress{zone, 0, 0, 0};
  LogLine("Set zone " + DecimalText(zone) + " for scanning directory " + base +
              dottedExt + Delimiter(),
          2);
  return true;
}
