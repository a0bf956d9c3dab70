// Zone directories of a BinkleyTerm-style outbound and the directory walk.
#include "scan_test_fixture.h"

namespace {

// The extension is read as hex: .002 is zone 2, .01f is 31, .FFF is 4095, and .000 is a real zone
// 0, not the default. The name without an extension takes DefZone, set to 5 here so that it
// differs from the zone of .002.
TEST_F(tScanTest, EveryZoneDirectoryWithItsZone) {
  Config->DefZone = 5;
  File("OUTBOUND/00010002.CUT", 100);
  File("outbound.002/00010002.cut", 200);  // lower case on disk
  File("Outbound.01f/00010002.Cut", 300);
  File("OUTBOUND.FFF/00010002.CUT", 400);
  File("OUTBOUND.000/00010002.CUT", 500);
  StartLog();
  ScanOutbound();
  EXPECT_EQ(Entries(), 5u);
  EXPECT_EQ(Must(Addr(5, 1, 2)).NetMailSize, 100);
  EXPECT_EQ(Must(Addr(2, 1, 2)).NetMailSize, 200);
  EXPECT_EQ(Must(Addr(31, 1, 2)).NetMailSize, 300);
  EXPECT_EQ(Must(Addr(4095, 1, 2)).NetMailSize, 400);
  EXPECT_EQ(Must(Addr(0, 1, 2)).NetMailSize, 500);
  const std::string base = Tree / "OUTBOUND";
  EXPECT_TRUE(Logged("Set zone 5 for scanning directory " + base + "/"));
  EXPECT_TRUE(Logged("Set zone 2 for scanning directory " + base + ".002/"));
  // The path joins the configured spelling with the extension as found on disk, hence OUTBOUND
  // with .01f for Outbound.01f.
  EXPECT_TRUE(Logged("Set zone 31 for scanning directory " + base + ".01f/"));
  EXPECT_TRUE(Logged("Analyze " + base + ".01f/"));
}

// A zone extension has exactly three hex digits. These names fail by a single digit, a G in the
// middle or at the end, four digits, and a second extension.
TEST_F(tScanTest, BadZoneExtensionsAreNotScanned) {
  for (const char* name : {"OUTBOUND.2", "OUTBOUND.0G2", "OUTBOUND.00G", "OUTBOUND.0002",
                           "OUTBOUND.002.OLD"})
    File(std::string(name) + "/00010002.CUT", 100);
  StartLog();
  ScanOutbound();
  EXPECT_EQ(Entries(), 0u);
  for (const char* name : {"OUTBOUND.2", "OUTBOUND.0G2", "OUTBOUND.00G", "OUTBOUND.0002",
                           "OUTBOUND.002.OLD"})
    EXPECT_TRUE(Logged(std::string("Bad directory name ") + name)) << name;
  // The main directory is added even though it does not exist.
  EXPECT_TRUE(Logged("Found OUTBOUND"));
  EXPECT_TRUE(Logged("Path of directory " + Tree / "OUTBOUND/" + " not found"));
}

TEST_F(tScanTest, FilesBesideZoneDirectoriesAreNoZones) {
  File("OUTBOUND.002", 10);  // a file, not a directory
  Dir("OUTBOUND");
  StartLog();
  ScanOutbound();
  EXPECT_FALSE(Logged("Found OUTBOUND.002"));
  EXPECT_FALSE(Logged("Set zone 2 for scanning directory " + Tree / "OUTBOUND.002/"));
}

// Found shows the upper-cased name of an added entry, where a listed one would keep its spelling
// on disk. The path still uses the configured spelling, and the leading dot must not make a zone
// extension of the name.
TEST_F(tScanTest, HiddenMainDirectoryIsAddedAndScannedWithTheDefaultZone) {
  Config->Bso = Tree / ".out/";
  File(".out/00010002.CUT", 100);
  StartLog();
  ScanOutbound();
  EXPECT_TRUE(Logged("Found .OUT"));
  EXPECT_TRUE(Logged("Set zone 2 for scanning directory " + Tree / ".out/"));
  EXPECT_EQ(Must(Addr(2, 1, 2)).NetMailCount, 1);
}

// With the parent gone the first listing fails, so the main directory is not added either and no
// Analyze line follows. The path reported has no closing slash, unlike that of an outbound missing
// from an existing parent.
TEST_F(tScanTest, MissingParentOfTheOutboundEndsTheScanQuietly) {
  Config->Bso = Tree / "NOWHERE/OUTBOUND/";
  StartLog();
  ScanOutbound();
  EXPECT_EQ(Entries(), 0u);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "Scan file boxes and binkley style outbound directory",
                            "Scan " + Tree / "NOWHERE/OUTBOUND.*",
                            "Path of directory " + Tree / "NOWHERE/OUTBOUND not found"}));
}

// A missing outbound does not end the scan: the file boxes are still tried and reported in their
// turn.
TEST_F(tScanTest, MissingOutboundIsReportedAtLevelNormal) {
  StartLog(lfNormal);
  Config->FileBoxes = Tree / "BOXES/";
  ScanOutbound();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "Scan file boxes and binkley style outbound directory",
                            "Path of directory " + Tree / "OUTBOUND/" + " not found",
                            "Path of directory " + Tree / "BOXES/" + " not found"}));
}

// The directory's name gives node 2:500/100 and the file names give points 10, 11 and 12. The four
// entries are those points and the node itself, so 00000001.PNT adds none.
TEST_F(tScanTest, PointDirectoryBooksPointsToItsNode) {
  File("OUTBOUND/01f40064.pnt/0000000a.hut", 500);
  File("OUTBOUND/01f40064.pnt/0000000B.CUT", 600);
  File("OUTBOUND/01f40064.pnt/0000000C.REQ", 7);
  File("OUTBOUND/01f40064.pnt/00000001.PNT", 7);  // not a point directory here
  File("OUTBOUND/01F40064.CUT", 61);
  ScanOutbound();
  const tQueueEntry& point10 = Must(Addr(2, 500, 100, 10));
  EXPECT_EQ(point10.NetMailSize, 500);
  EXPECT_EQ(point10.Flags, "      H ");
  EXPECT_EQ(Must(Addr(2, 500, 100, 11)).Flags, "  C     ");
  EXPECT_EQ(Must(Addr(2, 500, 100, 12)).FilesCount, 1);
  EXPECT_EQ(Must(Addr(2, 500, 100, 12)).Flags, "       R");
  EXPECT_EQ(Must(Addr(2, 500, 100)).NetMailSize, 61);
  EXPECT_EQ(Entries(), 4u);
}

TEST_F(tScanTest, DirectoriesOtherThanBsoHaveNoZoneOfTheirOwn) {
  Config->FileBoxes = Tree / "BOXES/";
  Config->LongBso = Tree / "BOXES/";  // the same as FILEBOXES: scanned once
  Config->DefZone = 7;
  File("OUTBOUND/00010002.CUT", 10);
  File("BOXES/00050006.CUT", 20);
  ScanOutbound();
  EXPECT_EQ(Must(Addr(7, 5, 6)).NetMailSize, 20);
  // A second scan of the shared directory would make this 2.
  EXPECT_EQ(Must(Addr(7, 5, 6)).NetMailCount, 1);
}

TEST_F(tScanTest, EachConfiguredDirectoryIsScannedOnce) {
  Config->FileBoxes = Config->Bso;
  Config->LongBso = Tree / "LONG/";
  Config->LongFileBoxes = Tree / "LONG/";
  File("OUTBOUND/00010002.CUT", 10);
  File("LONG/N.2.1.3.0.CRASH.MAIL", 20);
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 1, 2)).NetMailCount, 1);
  EXPECT_EQ(Must(Addr(2, 1, 3)).NetMailCount, 1);
}

// Two spellings count as two directories, so the one packet is booked twice.
TEST_F(tScanTest, ComparisonOfConfiguredDirectoriesIsExact) {
  Config->FileBoxes = Tree / "outbound/";  // same directory, other spelling
  File("OUTBOUND/00010002.CUT", 10);
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 1, 2)).NetMailCount, 2);
}

TEST_F(tScanTest, BundlesAndTicsAtTheTopAreCountedOnlyThroughFlowFiles) {
  File("OUTBOUND/00000001.MO0", 1000);
  File("OUTBOUND/ABC.TIC", 100);
  File("OUTBOUND/01F40064.PKT", 100);
  File("OUTBOUND/README.TXT", 100);
  File("OUTBOUND/01F40064.STA", 100);
  ScanOutbound();
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(tScanTest, SizesBeyondTwoGigabytesAreKept) {
  const std::string name = "OUTBOUND/01F40064.CUT";
  Tree.Write(name, "");
  // 3 << 30 is 3,221,225,472, above the signed 32-bit limit of 2,147,483,647. Truncating sets the
  // length without writing the data, and it also changes the file's time, so SetTime has to come
  // after it.
  ASSERT_EQ(truncate((Tree / name).c_str(), 3LL << 30), 0);
  SetTime(name, Nov1999);
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 500, 100)).NetMailSize, 3LL << 30);
}

}  // namespace
