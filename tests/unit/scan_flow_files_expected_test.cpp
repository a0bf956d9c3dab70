// The flow files that the scan of an outbound directory announces to the
// platform before it reads them.
#include <algorithm>

#include "outbound/flow_files_expected.h"
#include "outbound/classify.h"
#include "scan_test_fixture.h"

namespace {

class tRecordingPlatform : public tTestPlatform {
 public:
  std::vector<std::string> Calls;
  void ExpectReads(const std::string& dir, const std::vector<tExpectedEntry>& entries) override {
    std::vector<std::string> sorted;
    for (const tExpectedEntry& entry : entries) sorted.push_back(entry.Name + (entry.Directory ? "/" : ""));
    std::sort(sorted.begin(), sorted.end());
    std::string call = "expect " + dir;
    for (const std::string& name : sorted) call += " " + name;
    Calls.push_back(call);
    tTestPlatform::ExpectReads(dir, entries);
  }
  void EndExpectedReads() override {
    Calls.push_back("end");
    tTestPlatform::EndExpectedReads();
  }
  // What the system is asked under which spelling.
  std::vector<std::string> Asked;
  tListStatus ListEntries(const std::string& pattern, std::vector<tFoundEntry>& entries) override {
    Asked.push_back("list " + pattern);
    return tTestPlatform::ListEntries(pattern, entries);
  }
  std::unique_ptr<tFile> OpenFile(const std::string& path, tOpenMode mode) override {
    if (mode == tOpenMode::Read) Asked.push_back("open " + path);
    return tTestPlatform::OpenFile(path, mode);
  }
};

class tFlowFilesExpectedTest : public tScanTest {
 protected:
  tRecordingPlatform Host;
  void SetUp() override {
    tScanTest::SetUp();
    Host.Now = Env.Host.Now;
    SetPlatform(&Host);
  }
};

// Every entry that the scan reads as a flow file or lists as a point
// directory is announced; one announced that the scan does not read is a
// name whose address does not decode. The classifier decides both.
TEST_F(tFlowFilesExpectedTest, AnnouncedAsTheClassifierReadsThem) {
  struct tCase {
    const char* Name;
    uint8_t Attr;
    int64_t Size;
    int Depth;
    bool Expected;
  };
  const tCase cases[] = {
      {"01F40064.FLO", faArchive, 10, 1, true},
      {"01f40064.clo", faArchive, 10, 1, true},
      {"ABCDEF09.DLO", faArchive | faReadOnly, 1, 1, true},
      {"01F40064.HLO", faArchive, 1, 1, true},
      {"01F40064.ILO", faArchive, 1, 2, true},
      {"01F40064.RLO", faArchive, 1, 1, true},
      {"01F40064.FLOW", faArchive, 10, 1, true},
      {"2.5020.1.0.HOLD.LIST", faArchive, 10, 1, true},
      {"01F40064.FLO", faArchive, 0, 1, false},    // empty: not read
      {"01F40064.FLO", faDirectory, 0, 1, false},  // a directory
      {"01F40064.OLO", faArchive, 10, 1, false},   // no flavour letter
      {"01F4006G.FLO", faArchive, 10, 1, true},    // not hex: announced, not read
      {"1F40064.FLO", faArchive, 10, 1, true},
      {"01F40064.CUT", faArchive, 10, 1, false},
      {"01F40064FFLO", faArchive, 10, 1, false},
      {"01F40064.PNT", faDirectory, 0, 1, true},
      {"01f40064.pnt", faDirectory | faReadOnly, 0, 1, true},
      {"01F40064.PNT", faArchive, 10, 1, false},
      {"01F40064.PNT", faDirectory, 0, 2, false},  // no point directory in a point directory
      {"01F4006X.PNT", faDirectory, 0, 1, true},
      {"01F40064.PNTX", faDirectory, 0, 1, false},
      {"01F40064.HLD", faDirectory, 0, 1, false},
  };
  for (const tCase& c : cases) {
    tDirEntry entry;
    entry.Name = c.Name;
    entry.Attr = c.Attr;
    entry.Size = c.Size;
    bool directory = false;
    const bool expected = IsExpectedEntry(entry, c.Depth, directory);
    EXPECT_EQ(expected, c.Expected) << c.Name << " size " << c.Size;
    EXPECT_EQ(directory, (c.Attr & faDirectory) != 0) << c.Name;
    ScannerState().ScanDepth = c.Depth;
    ScannerState().InNodeDirectory = false;
    std::string flags;
    const tNameClass nameClass = ClassifyName(c.Name, false, flags);
    const bool read = directory ? nameClass == ncPointDir
                                : (nameClass == ncFlowFile || nameClass == ncLongList) && c.Size > 0;
    if (read) {
      EXPECT_TRUE(expected) << c.Name << " is read but not announced";
    }
    if (expected && !read) {
      EXPECT_EQ(nameClass, ncFailed) << c.Name;
    }
  }
}

// The outbound's flow files and point directories are announced while it
// is analysed, and a point directory's flow files while it is.
TEST_F(tFlowFilesExpectedTest, TheOutboundsFlowFilesWhileItIsAnalysed) {
  Bytes("OUTBOUND/01F40064.FLO", "");
  Bytes("OUTBOUND/01F40065.CLO", Tree / "OUTBOUND/01F40065.CUT\n");
  Bytes("OUTBOUND/01f40066.hlo", "#" + Tree / "OUTBOUND/01F40065.CUT\n");
  File("OUTBOUND/01F40065.CUT", 20);
  Bytes("OUTBOUND/01F40067.PNT/00000001.FLO", Tree / "OUTBOUND/01F40065.CUT\n");
  ScanOutbound();
  EXPECT_EQ(Host.Calls, (std::vector<std::string>{
                            "expect " + Tree / "OUTBOUND/" + " 01F40065.CLO 01F40067.PNT/ 01f40066.hlo",
                            "expect " + Tree / "OUTBOUND/01F40067.PNT/" + " 00000001.FLO", "end", "end"}));
  EXPECT_EQ(Queue().Count(), 4u);
}

// A Windows file system finds a name under its exact spelling at once and
// searches the whole directory for any other: a point directory and its
// flow files are asked for as listed, while the log shows them upper-cased.
TEST_F(tFlowFilesExpectedTest, PointDirectoriesAskedForAsListed) {
  StartLog(lfAll);
  File("OUTBOUND/01f40065.cut", 20);
  Bytes("OUTBOUND/01f40067.pnt/00000001.flo", Tree / "OUTBOUND/01f40065.cut\n");
  Bytes("OUTBOUND/01f40067.pnt/0000000a.dlo", Tree / "OUTBOUND/01f40065.cut\n");
  ScanOutbound();
  const std::string point = Tree / "OUTBOUND/01f40067.pnt/";
  std::vector<std::string> inPoint;
  for (const std::string& asked : Host.Asked)
    if (asked.find("01f40067.pnt/") != std::string::npos || asked.find("01F40067.PNT") != std::string::npos)
      inPoint.push_back(asked);
  std::sort(inPoint.begin(), inPoint.end());
  EXPECT_EQ(inPoint, (std::vector<std::string>{"list " + point + "*.*", "open " + point + "00000001.flo",
                                               "open " + point + "0000000a.dlo"}));
  EXPECT_TRUE(Logged("Analyze " + Tree / "OUTBOUND/01F40067.PNT/")) << "the log keeps its upper-cased names";
  EXPECT_TRUE(Logged("Analyze " + Tree / "OUTBOUND/01F40067.PNT/0000000A.DLO"));
  EXPECT_EQ(Queue().Count(), 3u) << "the packet's node and two points";
}

}  // namespace
