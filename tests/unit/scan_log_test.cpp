// The scan's log lines at LOGFORMAT ALL, in order, for small trees whose
// listings hold one entry each (so the enumeration order does not matter).
#include "scan_test_fixture.h"

namespace {

// The bundle is a day older than the flow file, so the entry's date is set twice: first from the
// flow file, 09/11/1999, then from the bundle, 08/11/1999, since the oldest date is the one kept.
// In the name, 01F4 hex is net 500 and 0064 is node 100.
TEST_F(tScanTest, LogOfAZoneDirectoryWithAFlowFile) {
  Config->Bso = Tree / "FIDO/OUTBOUND/";
  // No closing slash, because the first listing asks for this name followed by .* to find the zone
  // directories beside it.
  const std::string base = Tree / "FIDO/OUTBOUND";
  File("FIDO/ARC/00000001.MO0", 10, Nov1999 - Day);
  // The first line gives a full path outside the outbound. MISSING has no directory, so it is
  // looked for in the outbound, and no count line follows when it is not found.
  Bytes("FIDO/outbound/01f40064.clo",
        "^" + Tree / "FIDO/ARC/00000001.MO0" + "\r\n#MISSING\r\n", Nov1999);
  StartLog();
  ScanOutbound();
  const std::string arc = Tree / "FIDO/ARC/00000001.MO0";
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
      "Scan file boxes and binkley style outbound directory",
      "Scan " + base + ".*",
      "Found outbound",
      "Set zone 2 for scanning directory " + base + "/",
      "Analyze " + base + "/",
      "Scan " + base + "/*.*",
      "Found 01f40064.clo",
      "Analyze 01F40064.CLO",
      "Analyze 1 01F40064",
      "Decoded address 2:500/100.0",
      "\x10 Set additional flag C for 2:500/100.0",
      "\x10 Set new date for 2:500/100.0 => 07:05:04  09/11/1999",
      "Analyze " + base + "/01F40064.CLO",
      "Analyze " + arc,
      "Analyze " + arc + " => 07:05:04  08/11/1999",
      "For 2:500/100.0: NetMail = 0, ArcMail = 1, Files = 0",
      "\x10 Set new date for 2:500/100.0 => 07:05:04  08/11/1999",
      "\x10 Set additional flag C for 2:500/100.0",
      "Analyze " + base + "/MISSING",
      "File " + base + "/MISSING not found"}));
}

// The box's name holds base-32 digits: 4SS is 4*1024 + 28*32 + 28 = 5020 and 16I is 1*1024 + 6*32
// + 18 = 1234, while its closing H becomes the entry's flag. In the point directory the node comes
// from the directory's name and the point from the file's, 0A hex being 10.
TEST_F(tScanTest, LogOfAFileboxAndAPointDirectory) {
  Config->Bso = Tree / "OUT/";
  Config->FileBoxes = Tree / "BOXES/";
  File("OUT/01F40064.PNT/0000000A.HUT", 100);
  File("BOXES/024SS16I.00H/A.TIC", 5);
  StartLog();
  ScanOutbound();
  const std::string out = Tree / "OUT";
  const std::string boxes = Tree / "BOXES/";
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
      "Scan file boxes and binkley style outbound directory",
      "Scan " + out + ".*",
      "Found OUT",
      "Set zone 2 for scanning directory " + out + "/",
      "Analyze " + out + "/",
      "Scan " + out + "/*.*",
      "Found 01F40064.PNT",
      "Analyze 01F40064.PNT",
      "Analyze 1 01F40064",
      "Decoded address 2:500/100.0",
      "Analyze " + out + "/01F40064.PNT/",
      "Scan " + out + "/01F40064.PNT/*.*",
      "Found 0000000A.HUT",
      "Analyze 0000000A.HUT",
      "Analyze 2 0000000A",
      "Decoded address 2:500/100.10",
      "For 2:500/100.10: NetMail = 1, ArcMail = 0, Files = 0",
      "\x10 Set new date for 2:500/100.10 => 07:05:04  09/11/1999",
      "\x10 Set additional flag H for 2:500/100.10",
      "Analyze " + boxes,
      "Scan " + boxes + "*.*",
      "Found 024SS16I.00H",
      "Analyze 024SS16I.00H",
      "Analyze 3 024SS16I.00H",
      "Decoded address 2:5020/1234.0",
      "Analyze " + boxes + "024SS16I.00H/",
      "Scan " + boxes + "024SS16I.00H/*.*",
      "Found A.TIC",
      "Analyze A.TIC",
      "For 2:5020/1234.0: NetMail = 0, ArcMail = 0, Files = 1",
      "\x10 Set new date for 2:5020/1234.0 => 07:05:04  09/11/1999",
      "\x10 Set additional flag H for 2:5020/1234.0"}));
}

// The Scan, Found and Set zone lines that lfAll writes for such a tree are absent, while the
// opening line stays.
TEST_F(tScanTest, LevelDebugKeepsAnalyzeLinesOnly) {
  Config->Bso = Tree / "OUT/";
  File("OUT/0000000A.ZZZ", 1);
  StartLog(lfDebug);
  ScanOutbound();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
      "Scan file boxes and binkley style outbound directory",
      "Analyze " + Tree / "OUT/",
      "Analyze 0000000A.ZZZ"}));
}

}  // namespace
