// Flow-file lines: any lines in up to four flow files of four nodes. The
// queue keeps one entry per address, and sorting leaves it in order.
#include "config/config.h"
#include "outbound/flow_file.h"
#include "outbound/queue.h"
#include "outbound/scanner.h"
#include "outbound/sort.h"
#include "support/invariants.h"
#include "support/memory_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  tFuzzEnvironment env;
  Config = std::make_unique<tConfig>();
  Config->Sorting = tSortOrder(data[0] % 5);
  const char* flags[] = {"F", "C", "H", "D", "I", "R", "N"};
  const std::string flag = flags[(data[0] / 5) % 7];
  // Files that the lines may name, of several sizes and ages.
  env.Host.AddFile("/fido/out/00000001.MO0", std::string(100, 'a'), 0x5D8C0000);
  env.Host.AddFile("/fido/out/00000001.TU1", std::string(3, 'b'), 0x5D910000);
  env.Host.AddFile("/fido/out/FILE.ZIP", "zip", 0x5D900000);
  env.Host.AddFile("/fido/out/sub/NEWS.TIC", "tic", 0x5D8F1234);
  env.Host.AddFile("/fido/files/BIG.BIN", std::string(5000, 'x'), 0x5D7D0000);
  env.Host.AddDirectory("/fido/out/emptydir");

  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t at = 0;
  for (uint16_t node = 1; node <= 4 && at <= input.size(); ++node) {
    size_t end = input.find('\0', at);
    if (end == std::string::npos) end = input.size();
    const std::string dir = "/fido/out/";
    const std::string name = "0000000" + std::to_string(node) + ".FLO";
    env.Host.AddFile(dir + name, input.substr(at, end - at));
    at = end + 1;
    ScannerState().DecodedAddress = tAddress{2, uint16_t(5020 - node % 2), node, 0};
    ReadFlowFile(dir, dir, name, name, flag);
    CheckQueueEntries();
  }
  SortQueue();
  CheckQueueEntries();
  CheckQueueSorted(Config->Sorting);
  return 0;
}
