// Flow files and list files: what their lines count for the node.
#include "scan_test_fixture.h"

namespace {

const tAddress Node = Addr(2, 500, 100);

TEST_F(tScanTest, FlowFileCountsBundlesTicsAndFilesWithPrefixes) {
  const std::string out = Tree / "OUTBOUND";
  File("OUTBOUND/00000001.MO0", 1000, Nov1999 - 2 * Day);
  File("OUTBOUND/file.zip", 300, Nov1999 - 5 * Day);  // a file does not age
  File("files/Report.Tic", 40, Nov1999 - Day);
  File("files/a.zz", 7);
  File("files/b.zz", 7);
  // The lines cover the prefixes ^, # and ~, blank lines, a name without a path and a wildcard.
  // They end in CR LF, LF or a lone CR, and the last has no line end at all but is still read, as
  // the "not found" entry shows.
  Bytes("OUTBOUND/01f40064.flo",
        "^" + out + "/00000001.MO0\r\n"
        "#FILE.ZIP\n"
        "\n"
        "   \r"
        "~" + Tree / "FILES/REPORT.TIC" + "\n"
        + Tree / "files/*.zz" + "\r\n"
        + Tree / "files/missing.txt",
        Nov1999);
  StartLog();
  ScanOutbound();
  const tQueueEntry& e = Must(Node);
  EXPECT_EQ(e.ArcMailCount, 1);
  EXPECT_EQ(e.ArcMailSize, 1000);
  EXPECT_EQ(e.FilesCount, 2);  // FILE.ZIP and the first *.zz; the TIC was sent
  // Two files match *.zz, but one line adds one file, so 7 bytes are counted and not 14.
  EXPECT_EQ(e.FilesSize, 300 + 7);
  EXPECT_EQ(e.NetMailCount, 0);
  EXPECT_EQ(e.Flags, "     N  ");
  EXPECT_EQ(OldestText(e), "07:05:04  07/11/1999");  // the bundle's time
  EXPECT_EQ(Entries(), 1u);

  const std::string flo = out + "/01F40064.FLO";
  EXPECT_TRUE(Logged("Analyze " + flo));
  EXPECT_TRUE(Logged("Analyze " + out + "/00000001.MO0 => 07:05:04  07/11/1999"));
  // A name without a path is looked up in the flow file's own directory, and FILE.ZIP finds
  // file.zip because case is ignored.
  EXPECT_TRUE(Logged("Analyze " + out + "/FILE.ZIP"));
  EXPECT_TRUE(Logged("Analyze " + out + "/FILE.ZIP => 07:05:04  04/11/1999"));
  EXPECT_TRUE(Logged("File " + Tree / "files/missing.txt" + " not found"));
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("REPORT.TIC"), std::string::npos);
}

TEST_F(tScanTest, EmptyFlowFileDatesTheNodeOnlyWithAaDateTime) {
  File("OUTBOUND/01F40064.HLO", 0, Nov1999);
  Config->AaDateTime = true;
  ScanOutbound();
  ASSERT_EQ(Entries(), 1u);
  EXPECT_EQ(Must(Node).Flags, "      H ");
  EXPECT_EQ(OldestText(Must(Node)), "07:05:04  09/11/1999");

  // Clears the entry left by the first scan. Without it the count of 0 below could not be reached.
  InitQueue();
  Config->AaDateTime = false;
  ScanOutbound();
  EXPECT_EQ(Entries(), 0u);
}

TEST_F(tScanTest, FlowFileWithLinesDatesTheNodeWithoutAaDateTime) {
  Config->AaDateTime = false;
  // The named file does not exist, so nothing is counted. Having a line is enough to date the
  // node, in contrast to the empty flow file above.
  Bytes("OUTBOUND/01F40064.DLO", "#nothing-here\n", Nov1999);
  ScanOutbound();
  EXPECT_EQ(OldestText(Must(Node)), "07:05:04  09/11/1999");
  EXPECT_EQ(Must(Node).Flags, "    D   ");
  EXPECT_EQ(Must(Node).FilesCount, 0);
}

TEST_F(tScanTest, ListFileIsReadLikeAFlowFile) {
  // Set to another directory than LongBso, so that DATA.BIN can be found just by looking beside
  // the list file.
  Config->Bso = Tree / "OUTBOUND/";
  Config->LongBso = Tree / "LONG/";
  File("LONG/DATA.BIN", 123);
  Bytes("LONG/n.2.5020.1234.0.normal.list", "DATA.BIN\n");
  ScanOutbound();
  const tQueueEntry& e = Must(Addr(2, 5020, 1234));
  EXPECT_EQ(e.FilesCount, 1);
  EXPECT_EQ(e.FilesSize, 123);
  EXPECT_EQ(e.Flags, "     N  ");
}

TEST_F(tScanTest, FlowFileInPointDirectoryBooksToThePoint) {
  File("OUTBOUND/01F40064.PNT/ARC.WE1", 50);
  // Inside the point directory 0000000A is point 10 of 2:500/100. ARC.WE1 has no prefix and is
  // still booked as ArcMail, by the weekday in its extension.
  Bytes("OUTBOUND/01F40064.PNT/0000000A.CLO", "ARC.WE1\n");
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 500, 100, 10)).ArcMailSize, 50);
}

TEST_F(tScanTest, FlowFileLineNamingItselfOrADirectoryCountsAFile) {
  Dir("OUTBOUND/SUBDIR");
  Bytes("OUTBOUND/01F40064.FLO", "01F40064.FLO\nSUBDIR\n/dev/zero\n");
  ScanOutbound();
  const tQueueEntry& e = Must(Node);
  EXPECT_EQ(e.FilesCount, 3);
  // The three lines with their line ends take 13 + 7 + 10 = 30 bytes.
  EXPECT_EQ(e.FilesSize, 30);  // the flow file's own bytes; directory and device 0
}

// Two flow files whose names differ in case only are two entries of the
// listing: each is read, neither twice.
TEST_F(tScanTest, FlowFilesDifferingInCaseAreEachRead) {
  File("OUTBOUND/A.ZIP", 10);
  File("OUTBOUND/B.ZIP", 20);
  Bytes("OUTBOUND/01F40064.FLO", "A.ZIP\n");
  // The test needs a file system that tells case apart; elsewhere this would overwrite the file
  // written just before.
  Bytes("OUTBOUND/01f40064.flo", "B.ZIP\n");
  ScanOutbound();
  EXPECT_EQ(Must(Node).FilesCount, 2u);
  EXPECT_EQ(Must(Node).FilesSize, 30);
}

TEST_F(tScanTest, FlowFileLinesLongerThan255CharactersAreCut) {
  const std::string longName = std::string(100000, 'A');
  Bytes("OUTBOUND/01F40064.FLO", longName + "\nB.TXT\n");
  File("OUTBOUND/B.TXT", 5);
  StartLog();
  ScanOutbound();
  // The rest of the long line must be dropped up to its line end. If it were read on as further
  // lines, B.TXT would still count but the log would fill with false names.
  EXPECT_EQ(Must(Node).FilesCount, 1);
  EXPECT_EQ(Must(Node).FilesSize, 5);
  const std::string cut = Tree / "OUTBOUND/" + longName.substr(0, 255);
  EXPECT_TRUE(Logged("File " + cut + " not found"));
}

TEST_F(tScanTest, FlowFileLinesInTheFormOfTheMailer) {
  // Drive C is the file system on "/"; "\\" and "/" both separate names.
  std::string windowsTree = "C:" + Tree.Path();
  for (char& c : windowsTree)
    if (c == '/') c = '\\';
  File("OUTBOUND/00000001.MO0", 1000);
  File("OUTBOUND/SUB/FILE.ZIP", 300);
  Bytes("OUTBOUND/01F40064.FLO",
        "^" + windowsTree + "\\OUTBOUND\\00000001.MO0\r\n"
        "#SUB\\file.zip\r\n");
  ScanOutbound();
  EXPECT_EQ(Must(Node).ArcMailSize, 1000);
  EXPECT_EQ(Must(Node).FilesSize, 300);
}

TEST_F(tScanTest, PrefixAloneNamesNoFile) {
  File("OUTBOUND/OTHER.TXT", 5);
  Bytes("OUTBOUND/01F40064.FLO", "^\n#\n~ \n");
  StartLog();
  ScanOutbound();
  EXPECT_EQ(Must(Node).FilesCount, 0);
  // With the prefix removed an empty name is left, so the path looked for is the directory itself.
  // It must be reported as not found and not counted as a file.
  EXPECT_TRUE(Logged("File " + Tree / "OUTBOUND/ not found"));
  EXPECT_FALSE(Logged("File " + Tree / "OUTBOUND/  not found"));  // "~ " was sent
}

TEST_F(tScanTest, FlowFileOfBinaryGarbageEndsQuietly) {
  std::string garbage;
  uint32_t seed = 12345;
  for (int i = 0; i < 200000; ++i) {
    // A fixed seed and unsigned arithmetic, which wraps at 32 bits by definition, give the same
    // bytes in each run, so a failure can be repeated.
    seed = seed * 1103515245 + 12345;
    garbage += static_cast<char>(seed >> 24);
  }
  // The length 7 is needed because the text starts with zero bytes; without it the string would
  // end before the first one.
  garbage += std::string("\0\0\x1A\xFF\r\r\n", 7);
  Bytes("OUTBOUND/01F40064.FLO", garbage);
  StartLog(lfNormal);
  ScanOutbound();
  // N comes from the .FLO name. What the garbage lines may count is left open, and the scan just
  // has to reach its end.
  EXPECT_EQ(Must(Node).Flags, "     N  ");
}

TEST_F(tScanTest, FlowFileThatIsADeviceOrADirectoryIsNotRead) {
  // /dev/zero has no end, so reading it as a flow file would not finish.
  Link("/dev/zero", "OUTBOUND/01F40064.FLO");
  Dir("OUTBOUND/01F40065.CLO");
  Bytes("OUTBOUND/01F40066.CLO", "#/dev/zero\n");
  StartLog();
  ScanOutbound();
  // The flavour is still booked from the name: N for .FLO here and C for the .CLO directory, where
  // 0065 is node 101.
  EXPECT_EQ(Must(Node).Flags, "     N  ");
  EXPECT_EQ(Must(Addr(2, 500, 101)).Flags, "  C     ");
  // A device named in a line is counted as a file, unlike a device that takes the place of the
  // flow file itself.
  EXPECT_EQ(Must(Addr(2, 500, 102)).FilesCount, 1);
  EXPECT_FALSE(Logged("Analyze " + Tree / "OUTBOUND/01F40064.FLO"));
  EXPECT_FALSE(Logged("Analyze " + Tree / "OUTBOUND/01F40065.CLO"));
}

}  // namespace
