// Name classification in every scanner state: depth 0, 1 or 2, inside a
// node directory or not, from a flow-file line or not, any zone and node
// before. Names from flow files and inside node directories decode nothing.
#include "config/text.h"
#include "outbound/classify.h"
#include "outbound/scanner.h"
#include "support/invariants.h"
#include "support/memory_platform.h"

namespace {
bool Same(const tAddress& a, const tAddress& b) {
  return a.Zone == b.Zone && a.Net == b.Net && a.Node == b.Node && a.Point == b.Point;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  tFuzzEnvironment env;
  tScannerState& s = ScannerState();
  s.ScanDepth = data[0] % 3;
  s.InNodeDirectory = data[0] & 0x04;
  const bool fromFlowFile = data[0] & 0x08;
  s.LastNodeAddress = tAddress{uint16_t(data[1] | data[2] << 8), uint16_t(data[3] | data[4] << 8), 7, 0};
  s.DecodedAddress = tAddress{1, 2, 3, 4};
  const tAddress before = s.DecodedAddress;
  const std::string name(reinterpret_cast<const char*>(data) + 5, size - 5);
  std::string flags = "untouched";
  const tNameClass c = ClassifyName(name, fromFlowFile, flags);
  FUZZ_CHECK(c >= ncStatus && c <= ncFailed);
  if (s.InNodeDirectory || fromFlowFile) {
    FUZZ_CHECK(c == ncStatus || c == ncTic || c == ncBundle || c == ncNone ||
               (c == ncPacket && s.InNodeDirectory));
    FUZZ_CHECK(flags == "untouched");
    FUZZ_CHECK(Same(s.DecodedAddress, before));
  } else if (c != ncStatus && c != ncTic && c != ncBundle && c != ncNone) {
    FUZZ_CHECK(flags.size() <= 1);  // one flavour letter, or none
  }
  return 0;
}
