// The template engine over any template and a small queue: it ends, and
// every report line keeps the 255-character limit.
#include "config/config.h"
#include "outbound/queue.h"
#include "support/invariants.h"
#include "support/memory_platform.h"
#include "template/reader.h"
#include "template/report_generation.h"

namespace {
// Appends one entry straight to the queue's list. NetMailCount follows the size, so a netmail of 0
// gives an entry that holds files only.
void AddEntry(uint16_t net, uint16_t node, uint16_t day, int64_t netmail, const char* flags) {
  tQueueEntry e;
  e.Address = tAddress{2, net, node, 0};
  e.OldestYear = 2026;
  e.OldestMonth = 12;
  e.OldestDay = day;
  e.OldestHour = 7;
  e.NetMailSize = netmail;
  e.NetMailCount = netmail > 0 ? 1 : 0;
  e.FilesSize = 3000000000;  // beyond 32 bits
  e.FilesCount = 65535;
  e.Flags = flags;
  Queue().Entries.push_back(e);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tFuzzEnvironment env;
  env.Host.AddFile("/vnt/VNT.TPL", std::string(reinterpret_cast<const char*>(data), size));
  // Config is built by hand and ApplyDefaults is not run, so a setting not assigned here keeps
  // what tConfig starts with.
  Config = std::make_unique<tConfig>();
  Config->Template = "/vnt/VNT.TPL";
  Config->MainAddress = tAddress{2, 5020, 1, 0};
  AddEntry(5020, 100, 11, 1234, "CN   b  ");
  AddEntry(5020, 65535, 19, 0, "       R");
  AddEntry(65535, 1, 20, 60, "HDI     ");
  Queue().First();
  // Terminate throws tFuzzExit on this platform, so a fatal stop leaves the block early, skips
  // ReleaseTemplate and lands in the handler; the checks after it run either way.
  try {
    ReadTemplate();
    GenerateReport();
    ReleaseTemplate();
  } catch (const tFuzzExit& exit) {
    FUZZ_CHECK(exit.Code == 14 || exit.Code == 2);  // unreadable, out of memory
  }
  CheckReportLines();
  FUZZ_CHECK(Queue().Cursor == NoEntry || Queue().Cursor < Queue().Entries.size());
  return 0;
}
