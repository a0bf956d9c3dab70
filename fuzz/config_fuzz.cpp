// The configuration phase over any VNT.CTL: it ends with one of its exit
// codes or with a complete configuration whose texts keep their limits.
#include "config/config.h"
#include "support/invariants.h"
#include "support/memory_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tFuzzEnvironment env;
  env.Host.AddFile("/vnt/VNT.CTL", std::string(reinterpret_cast<const char*>(data), size));
  env.Host.AddDirectory("/vnt/outbound");
  try {
    ReadConfiguration();
  } catch (const tFuzzExit& exit) {
    FUZZ_CHECK(exit.Code == 11 || exit.Code == 21 || exit.Code == 22 || exit.Code == 23);
    FUZZ_CHECK(!Config);
    return 0;
  }
  FUZZ_CHECK(Config);
  const tConfig& c = *Config;
  FUZZ_CHECK(c.FromName.size() <= 36 && c.ToName.size() <= 36);
  FUZZ_CHECK(c.Subject.size() <= 72 && c.Origin.size() <= 80);
  FUZZ_CHECK(c.Bso.size() <= 255 && c.FileBoxes.size() <= 255);
  FUZZ_CHECK(c.LogFile.size() <= 255 && c.Template.size() <= 255);
  FUZZ_CHECK(c.Area.Password.size() <= 8);
  // What the check of required settings guarantees.
  FUZZ_CHECK(c.Area.Kind != rkNone && !c.Area.Path.empty());
  FUZZ_CHECK(c.DefZone != 0 && !c.Bso.empty());
  FUZZ_CHECK(c.Area.Kind == rkFile || c.FromAddress.Zone != 0);
  FUZZ_CHECK(c.Area.Kind != rkPacket || !c.Area.Tag.empty());
  return 0;
}
