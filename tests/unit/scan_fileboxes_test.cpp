// T-Mail fileboxes, flavour directories and long outbound names.
#include "scan_test_fixture.h"

#include "config/text.h"

namespace {

const tAddress Box = Addr(2, 5020, 1234);

// The box name supplies the address and the flavour, and the files inside supply the counts. The
// bundle goes to ArcMail, the .pkt to NetMail, and the TIC, the text and the .CUT to Files. The
// status file is left out of both counts and age, although it is the oldest.
TEST_F(tScanTest, ShortFileboxCountsEveryKindOfFile) {
  Config->FileBoxes = Tree / "BOXES/";
  File("BOXES/024ss16i.00h/report.tic", 40, Nov1999 - Day);
  File("BOXES/024ss16i.00h/plain.txt", 300, Nov1999 - 9 * Day);
  File("BOXES/024ss16i.00h/00000001.su0", 1000, Nov1999);
  File("BOXES/024ss16i.00h/mail.pkt", 200, Nov1999);
  File("BOXES/024ss16i.00h/node.sta", 999, Nov1999 - 20 * Day);
  File("BOXES/024ss16i.00h/01F40064.CUT", 7, Nov1999);  // no address of its own here
  File("BOXES/024ss16i.00h/nested/deep.txt", 5);        // subdirectories are not listed
  ScanOutbound();
  // A second entry would mean that 01F40064.CUT had been decoded as 2:500/100 inside the box.
  ASSERT_EQ(Entries(), 1u);
  const tQueueEntry& e = Must(Box);
  EXPECT_EQ(e.Flags, "      H ");
  EXPECT_EQ(e.ArcMailCount, 1);
  EXPECT_EQ(e.ArcMailSize, 1000);
  EXPECT_EQ(e.NetMailCount, 1);
  EXPECT_EQ(e.NetMailSize, 200);
  EXPECT_EQ(e.FilesCount, 3);
  EXPECT_EQ(e.FilesSize, 40 + 300 + 7);
  EXPECT_EQ(OldestText(e), "07:05:04  08/11/1999");  // the TIC, not the plain file
}

TEST_F(tScanTest, ShortFileboxWithoutFlavourIsNormal) {
  Config->FileBoxes = Tree / "BOXES/";
  File("BOXES/024SS16I.00/a.txt", 1);
  // The digits after the dot are the point, so this box belongs to 2:5020/1234.5 and gets an entry
  // apart from the first.
  File("BOXES/024SS16I.05/b.txt", 1);
  ScanOutbound();
  EXPECT_EQ(Must(Box).Flags, "     N  ");
  EXPECT_EQ(Must(Addr(2, 5020, 1234, 5)).Flags, "     N  ");
}

TEST_F(tScanTest, LongFileboxesNormalAndOnHold) {
  Config->LongFileBoxes = Tree / "LONGBOXES/";
  File("LONGBOXES/2.5020.1234.0/a.txt", 10);
  File("LONGBOXES/2.5020.1234.0.h/b.txt", 20);
  File("LONGBOXES/2.5020.1234.00/c.txt", 40);  // a leading zero: no filebox
  StartLog(lfNormal);
  ScanOutbound();
  ASSERT_EQ(Entries(), 1u);
  // Two boxes of one address share an entry: the flavours N and H are both set and the sizes 10
  // and 20 add up to 30. The 40 bytes of the refused name are missing.
  EXPECT_EQ(Must(Box).Flags, "     NH ");
  EXPECT_EQ(Must(Box).FilesSize, 30);
  EXPECT_TRUE(Logged("2.5020.1234.0"));
}

TEST_F(tScanTest, FlavourDirectoryAndLongMail) {
  Config->LongBso = Tree / "LONG/";
  File("LONG/N.2.5020.1234.0.HOLD/file.bin", 11);
  File("LONG/N.2.5020.1234.0.HOLD/mail.pkt", 22);
  // Same node as the HOLD directory, so its 2000 bytes join the 22 of mail.pkt, and C stands
  // beside H in the flags.
  File("LONG/n.2.5020.1234.0.crash.mail", 2000, Nov1999);
  File("LONG/2.5020.1234.0.DIRECT/x.bin", 44);  // four parts only: fails
  StartLog();
  ScanOutbound();
  ASSERT_EQ(Entries(), 1u);
  const tQueueEntry& e = Must(Box);
  EXPECT_EQ(e.NetMailCount, 2);
  EXPECT_EQ(e.NetMailSize, 2022);
  // The 44 bytes of x.bin must not show up here. Its directory lacks the leading N, so the address
  // fails and the contents are not booked.
  EXPECT_EQ(e.FilesSize, 11);
  EXPECT_EQ(e.Flags, "  C   H ");
  EXPECT_TRUE(Logged("Decoded address failure"));
}

TEST_F(tScanTest, NodeDirectoriesAreNotNestedAndNotListedForSubdirectories) {
  Config->FileBoxes = Tree / "BOXES/";
  // Inside a box this subdirectory is neither entered nor counted, so 2:1/2 gets no entry and the
  // 5 bytes are missing from the total.
  File("BOXES/2.1.1.0/2.1.2.0/inner.txt", 5);
  File("BOXES/2.1.1.0/024SS16I.00H", 6);  // a file named like a filebox counts as a file
  File("BOXES/2.1.1.0/N.2.1.3.0.HOLD", 7);
  StartLog();
  ScanOutbound();
  ASSERT_EQ(Entries(), 1u);
  EXPECT_EQ(Must(Addr(2, 1, 1)).FilesCount, 2);
  // The two files add 6 + 7 = 13. Their names would give addresses elsewhere, but in a box they
  // are plain files of the box's owner.
  EXPECT_EQ(Must(Addr(2, 1, 1)).FilesSize, 13);
  EXPECT_FALSE(Logged("Found 2.1.2.0"));
}

TEST_F(tScanTest, FileboxNamesAreRecognisedInTheZoneDirectories) {
  // FileBoxes is not set in this test, so the box is found through the scan of the outbound
  // directory itself.
  File("OUTBOUND/024SS16I.00C/a.txt", 3);
  File("OUTBOUND/N.2.5020.1234.0.CRASH.MAIL", 4);
  ScanOutbound();
  EXPECT_EQ(Must(Box).Flags, "  C     ");
  EXPECT_EQ(Must(Box).FilesSize, 3);
  EXPECT_EQ(Must(Box).NetMailSize, 4);
}

// A file whose name has the shape of a node directory (binkd's hold and try
// files look like short fileboxes) is classified and logged, never entered:
// no listing, no "Path of directory" line, nothing counted.
struct tDirShapedFile {
  // Used as the suffix of the test name, because GoogleTest does not accept the dots of the file
  // names there.
  const char* Test;
  const char* Name;
  const char* ClassLine;  // a line of its classification, still logged
};

void PrintTo(const tDirShapedFile& c, std::ostream* os) { *os << c.Name; }

class FileShapedLikeANodeDirectory
    : public tScanTest,
      public ::testing::WithParamInterface<tDirShapedFile> {};

TEST_P(FileShapedLikeANodeDirectory, IsClassifiedButNotEntered) {
  Config->FileBoxes = Tree / "BOXES/";
  // Left empty, so that the file in BOXES is the one thing that could produce an entry.
  Dir("OUTBOUND");
  File(std::string("BOXES/") + GetParam().Name, 3);
  StartLog();
  ScanOutbound();
  EXPECT_EQ(Entries(), 0u);
  const std::string name = UpCaseText(GetParam().Name);
  EXPECT_TRUE(Logged("Analyze " + name));
  EXPECT_TRUE(Logged(GetParam().ClassLine));
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find("Path of"), std::string::npos) << line;
    // With a slash at the end the line would report the name as a directory being listed. The same
    // line without it is expected above.
    EXPECT_NE(line, "Analyze " + Tree / "BOXES/" + name + "/");
  }
}

// One row for each form of directory name. In 139c0064.hld the digits weigh 32: 13 is 35, 9c0 is
// 9*1024 + 12*32 = 9600, 064 is 6*32 + 4 = 196 and the point hl is 17*32 + 21 = 565. The d that is
// left is a valid flavour, which is why such a file passes for a short filebox.
INSTANTIATE_TEST_SUITE_P(
    , FileShapedLikeANodeDirectory,
    ::testing::Values(
        tDirShapedFile{"BinkdHoldFile", "139c0064.hld", "Decoded address 35:9600/196.565"},
        tDirShapedFile{"ShortFilebox", "024ss16i.00h", "Decoded address 2:5020/1234.0"},
        tDirShapedFile{"LongFilebox", "2.5020.1234.0", "Decoded address 2:5020/1234.0"},
        tDirShapedFile{"FlavourDirectory", "N.2.5020.1234.0.HOLD", "Decoded address 2:5020/1234.0"},
        tDirShapedFile{"PointDirectory", "01F40064.PNT", "Decoded address 2:500/100.0"}),
    [](const ::testing::TestParamInfo<tDirShapedFile>& p) {
      return std::string(p.param.Test);
    });

}  // namespace
