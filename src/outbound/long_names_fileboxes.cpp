// T-Mail fileboxes: a directory per node, named in base 36 (8.3) or with
// the dotted address.
#include "config/text.h"
#include "driver/log.h"
#include "outbound/long_names.h"
#include "outbound/scanner_state.h"

namespace {

bool IsShortFileboxName(const std::string& name) {
  if (name.size() != 11 && name.size() != 12) return false;
  if (name[8] != '.') return false;
  return name.size() == 11 ||
         std::string("ICDH").find(name[11]) != std::string::npos;
}

// Ext is a number from 0 to 65535 written without leading zeros.
bool IsPlainDecimal(const std::string& ext) {
  if (ext.empty() || ext.size() > 5) return false;
  uint32_t value = 0;
  for (char c : ext) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value <= 65535 && DecimalText(value) == ext;
}

int Digit36(char c) { return Base36DigitValue(c); }

}  // namespace

tNameClass ClassifyFilebox(const std::string& name, const std::string& ext,
                           const std::string& base, std::string& flagText) {
  if (IsShortFileboxName(name) && DecodeAddress(3, name)) {
    flagText = name.size() == 12 ? name.substr(11, 1) : "N";
    return ncShortFilebox;
  }
  if (ext == "H") {
    if (!DecodeAddress(4, base)) return ncNone;
    flagText = "H";
    return ncLongFilebox;
  }
  if (IsPlainDecimal(ext)) {
    if (!DecodeAddress(4, name)) return ncNone;
    flagText = "N";
    return ncLongFilebox;
  }
  return ncNone;
}

// ZZNNNnnn.PP[F]: two base-36 digits of zone, three of net, three of node,
// two of point, five bits per digit.
bool DecodeShortFilebox(const std::string& name) {
  tScannerState& state = ScannerState();
  DigitError = false;
  state.DecodedAddress = tAddress{};
  auto d = [&name](size_t i) { return Digit36(name[i]); };
  state.DecodedAddress.Zone = static_cast<uint16_t>(d(0) * 32 + d(1));
  state.DecodedAddress.Net = static_cast<uint16_t>(d(2) * 1024 + d(3) * 32 + d(4));
  state.DecodedAddress.Node = static_cast<uint16_t>(d(5) * 1024 + d(6) * 32 + d(7));
  state.DecodedAddress.Point = static_cast<uint16_t>(d(9) * 32 + d(10));
  LogLine("Decoded address " + AddressText(state.DecodedAddress), 2);
  return !DigitError;
}

// zone.net.node.point: point, node and net from the end, the rest is the zone.
bool DecodeLongFilebox(const std::string& name) {
  tScannerState& state = ScannerState();
  LogLine(name, 0);
  std::string rest = name;
  uint16_t parts[3] = {0, 0, 0};  // point, node, net
  if (!SplitTrailingNumbers(rest, parts, 3)) return false;
  const uint16_t zone = static_cast<uint16_t>(ReadNumber(rest));
  state.DecodedAddress = tAddress{zone, parts[2], parts[1], parts[0]};
  return true;
}
