// The OS/2 program's memory check before each listing entry.
#include "platform/build_info.h"
#include "scan_test_fixture.h"

namespace {

// Memory for exactly one entry still counts as too little, so the scan ends before the first Found
// line and leaves neither a configuration nor queue entries.
TEST_F(tScanTest, Os2ProgramStopsWhenAListingEntryDoesNotFit) {
  SetBuild(&Os2Build);
  Env.Host.Memory = sizeof(tFoundEntry);
  File("OUTBOUND/01F40064.CUT", 10);
  StartLog(lfNormal);
  // Stays -1 if the scan returns normally, which the check for 1 then catches.
  int code = -1;
  try {
    ScanOutbound();
  } catch (const tTerminated& end) {
    code = end.Code;
  }
  EXPECT_EQ(code, 1);
  EXPECT_EQ(Logs.Read("VNT.LOG").find("Found"), std::string::npos);
  EXPECT_NE(Logs.Read("VNT.LOG").find(" Out of memory!\r\n"), std::string::npos);
  EXPECT_EQ(Config, nullptr);
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(tScanTest, Os2ProgramScansWhenEntriesFit) {
  SetBuild(&Os2Build);
  Env.Host.Memory = 100000;
  File("OUTBOUND/01F40064.CUT", 10);
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 500, 100)).NetMailCount, 1);
}

// Without a SetBuild call, the fixture's own build applies, and it scans even with no memory
// reported.
TEST_F(tScanTest, Win32ProgramMakesNoMemoryCheck) {
  Env.Host.Memory = 0;
  File("OUTBOUND/01F40064.CUT", 10);
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 500, 100)).NetMailCount, 1);
}

}  // namespace
