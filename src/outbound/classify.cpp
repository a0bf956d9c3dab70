#include "outbound/classify.h"

#include "config/text.h"
#include "driver/log.h"
#include "outbound/long_names.h"
#include "outbound/scanner_state.h"

namespace {

bool IsWeekdayExtension(const std::string& ext) {
  static const char* const Days[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  if (ext.size() < 2) return false;
  for (const char* day : Days)
    if (ext.compare(0, 2, day) == 0) return true;
  return false;
}

// Ext is one of the letters, then the two-letter tail; more may follow.
bool IsFlavouredExtension(const std::string& ext, const std::string& letters,
                          const char* tail) {
  return ext.size() >= 3 && letters.find(ext[0]) != std::string::npos &&
         ext.compare(1, 2, tail) == 0;
}

tNameClass Decoded(int mode, const std::string& base, tNameClass onSuccess) {
  if (DecodeAddress(mode, base)) return onSuccess;
  LogLine("Decoded address failure", 2);
  return ncFailed;
}

}  // namespace

tNameClass ClassifyName(const std::string& name, bool fromFlowFile,
                        std::string& flagText) {
  tScannerState& state = ScannerState();
  const std::string upperName = UpCaseText(name);
  std::string base;
  const std::string ext = ExtensionOf(upperName, base);

  if (ext == "STATE" || ext == "STA") return ncStatus;
  if (ext == "TIC") return ncTic;
  if (IsWeekdayExtension(ext)) return ncBundle;
  if (state.InNodeDirectory && ext == "PKT") return ncPacket;
  if (state.InNodeDirectory || fromFlowFile) return ncNone;
  if (IsLongNameWord(ext)) return ClassifyLongName(ext, base, flagText);
  if (IsFlavouredExtension(ext, "CDHIOR", "UT")) {
    flagText = ext.substr(0, 1);
    return Decoded(state.ScanDepth, base, ncPacket);
  }
  if (IsFlavouredExtension(ext, "CDFHIR", "LO")) {
    flagText = ext.substr(0, 1);
    return Decoded(state.ScanDepth, base, ncFlowFile);
  }
  if (ext == "BSY") {
    flagText = "b";
    return Decoded(state.ScanDepth, base, ncBusy);
  }
  if (ext == "REQ") {
    flagText = "R";
    return Decoded(state.ScanDepth, base, ncRequest);
  }
  // Point directories sit at the top of an outbound directory only: inside
  // a point directory a file of that name would replace the node that the
  // remaining point names are booked to.
  if (ext == "PNT" && base.size() == 8 && state.ScanDepth < 2) {
    flagText.clear();
    return Decoded(1, base, ncPointDir);
  }
  return ClassifyFilebox(upperName, ext, base, flagText);
}
