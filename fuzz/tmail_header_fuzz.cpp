// T-Mail packet headers: up to eight queued packets of any bytes (of the
// three kinds, some with a .REQ file beside them) are read into the queue;
// it keeps one entry per address, and sorting leaves it in order.
#include "config/config.h"
#include "outbound/queue.h"
#include "outbound/sort.h"
#include "outbound/tmail_packets.h"
#include "support/invariants.h"
#include "support/memory_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  tFuzzEnvironment env;
  Config = std::make_unique<tConfig>();
  Config->TMailPackets = "/fido/tmail/";
  Config->EmptyPackAsPoll = data[0] & 1;
  Config->Sorting = tSortOrder((data[0] >> 1) % 5);
  env.Host.AddDirectory("/fido/tmail/0000FFFF.PKT");  // a directory is skipped
  const char* kinds[] = {".PKT", ".pkh", ".PKR"};
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t at = 0;
  for (int i = 0; i < 8 && at <= input.size(); ++i) {
    size_t end = input.find('\0', at);
    if (end == std::string::npos) end = input.size();
    // A 0 byte separates packets; an escaped one (0x01 0x02) stands for 0
    // inside a header.
    std::string bytes;
    for (size_t k = at; k < end; ++k) {
      if (input[k] == '\x01' && k + 1 < end && input[k + 1] == '\x02') {
        bytes += '\0';
        ++k;
      } else {
        bytes += input[k];
      }
    }
    at = end + 1;
    const std::string base = "/fido/tmail/0000ABC" + std::to_string(i);
    env.Host.AddFile(base + kinds[i % 3], bytes, 0x5D900000 + uint32_t(i) * 0x21);
    if (i % 2 == 0) env.Host.AddFile(base + ".REQ", std::string(size_t(i) * 7, 'r'), 0x5D8E0000);
  }
  ScanTMailPackets();
  CheckQueueEntries();
  SortQueue();
  CheckQueueEntries();
  CheckQueueSorted(Config->Sorting);
  return 0;
}
