// The classes of outbound entry names, and the decoding of the node
// address that a name carries.
#include "outbound/classify.h"

#include <cstring>
#include <string_view>

#include "config/paths.h"
#include "config/text.h"
#include "driver/log.h"
#include "outbound/scanner.h"

namespace {

// SU, MO, TU, WE, TH, FR or SA.
bool IsWeekdayExtension(std::string_view ext) {
  if (ext.size() < 2) return false;
  switch (ext[0]) {
    case 'S': return ext[1] == 'U' || ext[1] == 'A';
    case 'M': return ext[1] == 'O';
    case 'T': return ext[1] == 'U' || ext[1] == 'H';
    case 'W': return ext[1] == 'E';
    case 'F': return ext[1] == 'R';
    default: return false;
  }
}

// Ext is one of the letters, then the two-letter tail; more may follow.
bool IsFlavouredExtension(std::string_view ext, std::string_view letters,
                          const char* tail) {
  return ext.size() >= 3 && ext[1] == tail[0] && ext[2] == tail[1] &&
         letters.find(ext[0]) != std::string_view::npos;
}

tNameClass Decoded(int mode, std::string_view base, tNameClass onSuccess) {
  if (DecodeAddress(mode, base)) return onSuccess;
  LogLine("Decoded address failure", 2);
  return ncFailed;
}

}  // namespace

// ---- Node and point names: NNNNnnnn, 8 hex digits ----

namespace {

// The value of the eight hex digits that name begins with (it has eight
// characters at least); false, and a value that means nothing, when one of
// them is not a digit.
bool ReadEightHex(std::string_view name, uint32_t& value) {
  uint32_t result = 0;
  int digits = 0;  // negative once a character is no digit
  for (size_t i = 0; i < 8; ++i) {
    const int digit = HexDigitValue(name[i]);
    digits |= digit;
    result = result << 4 | static_cast<uint32_t>(digit & 0x0F);
  }
  value = result;
  return digits >= 0;
}

// NNNNnnnn: net and node in hex; the zone is the current zone directory's.
bool DecodeNodeName(std::string_view name) {
  tScannerState& state = ScannerState();
  state.DecodedAddress = tAddress{state.LastNodeAddress.Zone, 0, 0, 0};
  if (name.size() < 8) return false;
  uint32_t netNode = 0;
  if (!ReadEightHex(name, netNode)) return false;
  state.DecodedAddress.Net = static_cast<uint16_t>(netNode >> 16);
  state.DecodedAddress.Node = static_cast<uint16_t>(netNode & 0xFFFF);
  state.LastNodeAddress = state.DecodedAddress;
  return true;
}

// 8 hex digits inside a point directory: the point of the directory's node.
bool DecodePointName(std::string_view name) {
  tScannerState& state = ScannerState();
  state.DecodedAddress = state.LastNodeAddress;
  if (name.size() < 8) return false;
  uint32_t point = 0;
  if (!ReadEightHex(name, point)) return false;
  state.DecodedAddress.Point = static_cast<uint16_t>(point & 0xFFFF);
  return true;
}

}  // namespace

bool DecodeAddress(int mode, std::string_view name) {
  if (LogWanted(1)) LogLine("Analyze " + DecimalText(static_cast<uint32_t>(mode)) + " " + std::string(name), 1);
  bool decoded = false;
  switch (mode) {
    case 0: decoded = DecodeLongName(std::string(name)); break;
    case 1: decoded = DecodeNodeName(name); break;
    case 2: decoded = DecodePointName(name); break;
    case 3: return DecodeShortFilebox(std::string(name));
    case 4: decoded = DecodeLongFilebox(std::string(name)); break;
    default: return false;
  }
  if (decoded && LogWanted(2))
    LogLine("Decoded address " + AddressText(ScannerState().DecodedAddress), 2);
  return decoded;
}

// ---- Long outbound names: the address followed by a word ----

namespace {

bool IsFlavourWord(const std::string& word) {
  return word == "HOLD" || word == "NORMAL" || word == "DIRECT" ||
         word == "CRASH" || word == "IMMEDIATE";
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
    if (!StripFlavourWord(address, flagText)) return ncFailed;
    return Decoded(0, address, ext == "MAIL" ? ncLongMail : ncLongList);
  }
  if (ext == "BUSY") {
    flagText = "b";
    return Decoded(0, base, ncLongBusy);
  }
  if (ext == "REQUEST") {
    flagText = "R";
    return Decoded(0, base, ncLongRequest);
  }
  flagText = ext.substr(0, 1);  // the flavour's letter: H, N, D, C or I
  return Decoded(0, base, ncFlavourDir);
}

bool StripFlavourWord(std::string& name, std::string& flagText) {
  flagText.clear();
  std::string base;
  const std::string word = ExtensionOf(name, base);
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
  state.DecodedAddress = tAddress{parts[3], parts[2], parts[1], parts[0]};
  return true;
}

// ---- T-Mail fileboxes: a directory per node, named in base 36 (8.3) or
// with the dotted address ----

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
  state.DecodedAddress = tAddress{};
  bool digits = true;
  auto d = [&name, &digits](size_t i) {
    const int digit = Base36DigitValue(name[i]);
    if (digit < 0) digits = false;
    return digit;
  };
  state.DecodedAddress.Zone = static_cast<uint16_t>(d(0) * 32 + d(1));
  state.DecodedAddress.Net = static_cast<uint16_t>(d(2) * 1024 + d(3) * 32 + d(4));
  state.DecodedAddress.Node = static_cast<uint16_t>(d(5) * 1024 + d(6) * 32 + d(7));
  state.DecodedAddress.Point = static_cast<uint16_t>(d(9) * 32 + d(10));
  LogLine("Decoded address " + AddressText(state.DecodedAddress), 2);
  return digits;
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

// ---- The class of a name ----

namespace {

// The bytes that are neither a lower-case letter, a dot nor a delimiter.
struct tPlainUpperTable {
  bool Plain[256];
  constexpr tPlainUpperTable() : Plain() {
    for (int c = 0; c < 256; ++c)
      Plain[c] = !(c >= 'a' && c <= 'z') && c != '.' && c != '/' && c != '\\';
  }
};
constexpr tPlainUpperTable PlainUpperTable;

bool IsPlainUpperByte(char c) { return PlainUpperTable.Plain[static_cast<unsigned char>(c)]; }

// The extension of a name (after its last dot, none when that dot opens the
// name or a delimiter follows it), upper-cased: the name's own letters when
// they are upper-case already, as the scan's names nearly always are.
class tUpperExtension {
 public:
  tUpperExtension(const std::string& name, size_t& dot) {
    // Nearly every name has a three-letter extension, upper-case already.
    const size_t size = name.size();
    if (size >= 5 && name[size - 4] == '.' && IsPlainUpperByte(name[size - 3]) &&
        IsPlainUpperByte(name[size - 2]) && IsPlainUpperByte(name[size - 1])) {
      dot = size - 4;
      Text = std::string_view(name).substr(size - 3);
      return;
    }
    dot = std::string::npos;
    bool lower = false;
    for (size_t i = name.size(); i-- > 1;) {
      const char c = name[i];
      if (IsDelimiter(c)) break;
      if (c == '.') {
        dot = i;
        Text = std::string_view(name).substr(i + 1);
        break;
      }
      if (c >= 'a' && c <= 'z') lower = true;
    }
    if (lower && dot != std::string::npos) {
      Copy.assign(Text);
      UpCaseInPlace(Copy);
      Text = Copy;
    }
  }
  tUpperExtension(const tUpperExtension&) = delete;
  tUpperExtension& operator=(const tUpperExtension&) = delete;
  std::string_view View() const { return Text; }

 private:
  std::string_view Text;
  std::string Copy;
};

bool Is(std::string_view text, const char* word, size_t size) {
  return text.size() == size && std::memcmp(text.data(), word, size) == 0;
}

}  // namespace

namespace {

// The class that a name's upper-cased extension (and the length of the part
// before it) gives, before any address is decoded: ncNone also for a name
// that only a filebox's decoding can place.
// Three letters as one number, the first in the high bits.
constexpr uint32_t Code3(char a, char b, char c) {
  return static_cast<uint32_t>(static_cast<unsigned char>(a)) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b)) << 8 |
         static_cast<unsigned char>(c);
}
constexpr uint32_t Code3(const char* word) { return Code3(word[0], word[1], word[2]); }

// ShapeOf for the three-letter extensions of nearly every name: the same
// tests in the same order, on the letters as one number.
tNameClass ShapeOf3(std::string_view ext, size_t baseSize, bool inNodeDirectory, bool fromFlowFile,
                    int scanDepth) {
  const uint32_t code = Code3(ext[0], ext[1], ext[2]);
  if (code == Code3("STA")) return ncStatus;
  if (code == Code3("TIC")) return ncTic;
  switch (code >> 8) {  // IsWeekdayExtension
    case Code3(0, 'S', 'U'):
    case Code3(0, 'S', 'A'):
    case Code3(0, 'M', 'O'):
    case Code3(0, 'T', 'U'):
    case Code3(0, 'T', 'H'):
    case Code3(0, 'W', 'E'):
    case Code3(0, 'F', 'R'):
      return ncBundle;
    default:
      break;
  }
  if (inNodeDirectory) return code == Code3("PKT") ? ncPacket : ncNone;
  if (fromFlowFile) return ncNone;
  const uint32_t tail = code & 0xFFFF;
  const char first = ext[0];
  if (tail == Code3(0, 'U', 'T') &&
      (first == 'C' || first == 'D' || first == 'H' || first == 'I' || first == 'O' || first == 'R'))
    return ncPacket;
  if (tail == Code3(0, 'L', 'O') &&
      (first == 'C' || first == 'D' || first == 'F' || first == 'H' || first == 'I' || first == 'R'))
    return ncFlowFile;
  if (code == Code3("BSY")) return ncBusy;
  if (code == Code3("REQ")) return ncRequest;
  if (code == Code3("PNT") && baseSize == 8 && scanDepth < 2) return ncPointDir;
  return ncNone;
}

tNameClass ShapeOf(std::string_view ext, size_t baseSize, bool inNodeDirectory, bool fromFlowFile,
                   int scanDepth) {
  if (ext.size() == 3) return ShapeOf3(ext, baseSize, inNodeDirectory, fromFlowFile, scanDepth);
  if (Is(ext, "STATE", 5) || Is(ext, "STA", 3)) return ncStatus;
  if (Is(ext, "TIC", 3)) return ncTic;
  if (IsWeekdayExtension(ext)) return ncBundle;
  if (inNodeDirectory && Is(ext, "PKT", 3)) return ncPacket;
  if (inNodeDirectory || fromFlowFile) return ncNone;
  // No long-name word has three letters, the length of nearly every name.
  if (ext.size() > 3 && IsLongNameWord(std::string(ext))) {
    if (ext == "MAIL") return ncLongMail;
    if (ext == "LIST") return ncLongList;
    if (ext == "BUSY") return ncLongBusy;
    if (ext == "REQUEST") return ncLongRequest;
    return ncFlavourDir;
  }
  if (IsFlavouredExtension(ext, "CDHIOR", "UT")) return ncPacket;
  if (IsFlavouredExtension(ext, "CDFHIR", "LO")) return ncFlowFile;
  if (Is(ext, "BSY", 3)) return ncBusy;
  if (Is(ext, "REQ", 3)) return ncRequest;
  // Point directories sit at the top of an outbound directory only: inside
  // a point directory a file of that name would replace the node that the
  // remaining point names are booked to.
  if (Is(ext, "PNT", 3) && baseSize == 8 && scanDepth < 2) return ncPointDir;
  return ncNone;
}

}  // namespace

tNameClass NameShape(const std::string& name, bool inNodeDirectory, int scanDepth) {
  size_t dot;
  const tUpperExtension upper(name, dot);
  return ShapeOf(upper.View(), dot == std::string::npos ? name.size() : dot, inNodeDirectory, false, scanDepth);
}

namespace {

// ClassifyName; upperCased tells that name holds no lower-case letter.
tNameClass Classify(const std::string& name, bool fromFlowFile, bool upperCased,
                    std::string& flagText) {
  tScannerState& state = ScannerState();
  size_t dot;
  const tUpperExtension upper(name, dot);
  const std::string_view ext = upper.View();
  const tNameClass shape = ShapeOf(ext, dot == std::string::npos ? name.size() : dot, state.InNodeDirectory,
                                   fromFlowFile, state.ScanDepth);
  if (shape == ncStatus || shape == ncTic || shape == ncBundle) return shape;
  if (state.InNodeDirectory || fromFlowFile) return shape;

  std::string upperCopy;
  const bool lower = !upperCased && HasLowerCaseLetter(name);
  if (lower) upperCopy = UpCaseText(name);
  const std::string& upperName = lower ? upperCopy : name;
  const std::string_view base = std::string_view(upperName).substr(0, dot);
  switch (shape) {
    case ncLongMail:
    case ncLongList:
    case ncLongBusy:
    case ncLongRequest:
    case ncFlavourDir:
      return ClassifyLongName(std::string(ext), std::string(base), flagText);
    case ncPacket:
    case ncFlowFile:
      // The flags of the entry before have nearly always one letter too.
      if (flagText.size() == 1)
        flagText[0] = ext[0];
      else
        flagText.assign(1, ext[0]);
      return Decoded(state.ScanDepth, base, shape);
    case ncBusy:
      flagText = "b";
      return Decoded(state.ScanDepth, base, ncBusy);
    case ncRequest:
      flagText = "R";
      return Decoded(state.ScanDepth, base, ncRequest);
    case ncPointDir:
      flagText.clear();
      return Decoded(1, base, ncPointDir);
    default:
      return ClassifyFilebox(upperName, std::string(ext), std::string(base), flagText);
  }
}

}  // namespace

tNameClass ClassifyName(const std::string& name, bool fromFlowFile,
                        std::string& flagText) {
  return Classify(name, fromFlowFile, false, flagText);
}

tNameClass ClassifyUpperCasedName(const std::string& name, std::string& flagText) {
  return Classify(name, false, true, flagText);
}
