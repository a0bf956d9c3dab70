#include "config/text.h"
#include "driver/log.h"
#include "outbound/classify.h"
#include "outbound/long_names.h"
#include "outbound/scanner_state.h"

namespace {

// The value of count hex digits of name from first on; DigitError tells
// whether one of them was not a digit.
uint32_t HexValue(const std::string& name, size_t first, size_t count) {
  uint32_t value = 0;
  for (size_t i = first; i < first + count; ++i) {
    const int digit = HexDigitValue(name[i]);
    value = value * 16 + static_cast<uint32_t>(digit < 0 ? 0 : digit);
  }
  return value;
}

// NNNNnnnn: net and node in hex; the zone is the current zone directory's.
bool DecodeNodeName(const std::string& name) {
  tScannerState& state = ScannerState();
  DigitError = false;
  state.DecodedAddress = tAddress{state.LastNodeAddress.Zone, 0, 0, 0};
  if (name.size() < 8) return false;
  const uint32_t net = HexValue(name, 0, 4);
  const uint32_t node = HexValue(name, 4, 4);
  if (DigitError) return false;
  state.DecodedAddress.Net = static_cast<uint16_t>(net);
  state.DecodedAddress.Node = static_cast<uint16_t>(node);
  state.LastNodeAddress = state.DecodedAddress;
  return true;
}

// 8 hex digits inside a point directory: the point of the directory's node.
bool DecodePointName(const std::string& name) {
  tScannerState& state = ScannerState();
  DigitError = false;
  state.DecodedAddress = state.LastNodeAddress;
  if (name.size() < 8) return false;
  const uint32_t point = HexValue(name, 0, 8);
  if (DigitError) return false;
  state.DecodedAddress.Point = static_cast<uint16_t>(point & 0xFFFF);
  return true;
}

}  // namespace

bool DecodeAddress(int mode, const std::string& name) {
  if (LogWanted(1)) LogLine("Analyze " + DecimalText(static_cast<uint32_t>(mode)) + " " + name, 1);
  bool decoded = false;
  switch (mode) {
    case 0: decoded = DecodeLongName(name); break;
    case 1: decoded = DecodeNodeName(name); break;
    case 2: decoded = DecodePointName(name); break;
    case 3: return DecodeShortFilebox(name);
    case 4: decoded = DecodeLongFilebox(name); break;
    default: return false;
  }
  if (decoded && LogWanted(2))
    LogLine("Decoded address " + AddressText(ScannerState().DecodedAddress), 2);
  return decoded;
}
