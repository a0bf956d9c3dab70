/*
 * Turns a long outbound name into a class, a flag letter and an address. ClassifyLongName chooses
 * by the last word and has DecodeAddress read what precedes it. The address is not returned but
 * left in ScannerState().DecodedAddress.
 */
#include "outbound/long_names.h"

#include "config/text.h"
#include "driver/log.h"
#include "outbound/scanner_state.h"

namespace {

bool IsFlavourWord(const std::string& word) {
  return word == "HOLD" || word == "NORMAL" || word == "DIRECT" ||
         word == "CRASH" || word == "IMMEDIATE";
}

tNameClass DecodedLongName(const std::string& base, tNameClass onSuccess) {
  if (DecodeAddress(0, base)) return onSuccess;
  LogLine("Decoded address failure", 2);
  return ncFailed;
}

}  // namespace

bool IsLongNameWord(const std::string& ext) {
  return ext == "MAIL" || ext == "LIST" || ext == "BUSY" || ext == "REQUEST" ||
         IsFlavourWord(ext);
}

tNameClass ClassifyLongName(const std::string& ext, const std::string& base,
                            std::string& flagText) {
  if (ext == "MAIL" || ext == "LIST") {
    std::string address = base;
    // A flavour must precede MAIL and LIST: base X.2.5020.100.7.HOLD gives flag H and leaves
    // X.2.5020.100.7 to decode.
    if (!StripFlavourWord(address, flagText)) return ncFailed;
    return DecodedLongName(address, ext == "MAIL" ? ncLongMail : ncLongList);
  }
  if (ext == "BUSY") {
    // Lower case, since ApplyFlagLetter has no position for B.
    flagText = "b";
    return DecodedLongName(base, ncLongBusy);
  }
  if (ext == "REQUEST") {
    flagText = "R";
    return DecodedLongName(base, ncLongRequest);
  }
  // Any other word lands here as a flavour, so callers must check IsLongNameWord first.
  flagText = ext.substr(0, 1);  // the flavour's letter: H, N, D, C or I
  return DecodedLongName(base, ncFlavourDir);
}

bool StripFlavourWord(std::string& name, std::string& flagText) {
  flagText.clear();
  std::string base;
  const std::string word = ExtensionOf(name, base);
  // Keeps compare(1, 2, ...) below within the word.
  if (word.size() < 3) return false;
  const bool known = IsFlavourWord(word) || word == "BUSY" ||
                     word == "REQUEST" || word == "REQ" || word == "BSY" ||
                     word.compare(1, 2, "UT") == 0 ||
                     word.compare(1, 2, "LO") == 0;
  if (!known) return false;
  flagText = word.substr(0, 1);
  name = base;
  return true;
}

bool SplitTrailingNumbers(std::string& rest, uint16_t* numbers, int count) {
  for (int i = 0; i < count; ++i) {
    std::string base;
    const std::string number = ExtensionOf(rest, base);
    // On failure rest has already lost the parts split off before, so callers pass a copy.
    if (number.empty()) return false;
    numbers[i] = static_cast<uint16_t>(ReadNumber(number));
    rest = base;
  }
  return true;
}

// Name.zone.net.node.point: the four numbers are taken from the end; the
// leading part is not used.
bool DecodeLongName(const std::string& name) {
  tScannerState& state = ScannerState();
  LogLine(name, 1);
  std::string rest = name;
  uint16_t parts[4] = {0, 0, 0, 0};  // point, node, net, zone
  if (!SplitTrailingNumbers(rest, parts, 4)) return false;
  // X.2.5020.100.7 fills parts with 7, 100, 5020, 2, hence the reversed order; a failed split
  // leaves the previous address standing.
  state.DecodedAddress = tAddress{parts[3], parts[2], parts[1], parts[0]};
  return true;
}
