// Flow-file lines answered from the listings the scan holds, and lines
// naming files elsewhere asked of the system once per run.
#include <map>

#include "outbound/listed_files.h"
#include "scan_test_fixture.h"

namespace {

// The host, counting the listings asked for.
class tCountingPlatform : public tTestPlatform {
 public:
  std::map<std::string, int> Asked;
  tListStatus ListEntries(const std::string& pattern,
                          std::vector<tFoundEntry>& entries) override {
    ++Asked[pattern];
    return tTestPlatform::ListEntries(pattern, entries);
  }
};

class tListedFilesTest : public tScanTest {
 protected:
  tCountingPlatform Host;
  void SetUp() override {
    tScanTest::SetUp();
    Host.Now = Env.Host.Now;
    SetPlatform(&Host);
  }
};

TEST_F(tListedFilesTest, LinesInTheListedOutboundAskNothingMore) {
  File("OUTBOUND/bundle.su0", 30);
  File("OUTBOUND/Mixed.ZIP", 5);
  File("OUTBOUND/MIXED.ZIP", 7);
  Bytes("OUTBOUND/01F40064.FLO",
        Tree / "OUTBOUND/BUNDLE.SU0\n"       // another spelling
        "MIXED.ZIP\n"                        // relative, spelt exactly
        + Tree / "OUTBOUND/01F40065.PNT/00000001.CUT\n");  // a directory not held
  File("OUTBOUND/01F40065.PNT/00000001.CUT", 11);
  ScanOutbound();
  const tQueueEntry& node = Must(Addr(2, 500, 100));
  EXPECT_EQ(node.ArcMailCount, 1u);
  EXPECT_EQ(node.ArcMailSize, 30);
  EXPECT_EQ(node.FilesCount, 2u);
  EXPECT_EQ(node.FilesSize, 7 + 11);
  EXPECT_EQ(Host.Asked.count(Tree / "OUTBOUND/BUNDLE.SU0"), 0u);
  EXPECT_EQ(Host.Asked.count(Tree / "OUTBOUND/MIXED.ZIP"), 0u);
  EXPECT_EQ(Host.Asked[Tree / "OUTBOUND/01F40065.PNT/00000001.CUT"], 1);
}

TEST_F(tListedFilesTest, AFileAttachedForManyNodesIsLookedUpOnce) {
  File("FILES/NODELIST.Z51", 100);
  for (const char* flow : {"OUTBOUND/01F40064.FLO", "OUTBOUND/01F40065.HLO", "OUTBOUND/01F40066.CLO"})
    Bytes(flow, "^" + Tree / "FILES/NODELIST.Z51\n" + Tree / "FILES/GONE.ZIP\n");
  StartLog();
  ScanOutbound();
  for (uint16_t node : {100, 101, 102}) {
    EXPECT_EQ(Must(Addr(2, 500, node)).FilesCount, 1u) << node;
    EXPECT_EQ(Must(Addr(2, 500, node)).FilesSize, 100) << node;
  }
  EXPECT_EQ(Host.Asked[Tree / "FILES/NODELIST.Z51"], 1);
  EXPECT_EQ(Host.Asked[Tree / "FILES/GONE.ZIP"], 1);
  int notFound = 0;
  for (const std::string& line : LogLines())
    if (line == "File " + Tree / "FILES/GONE.ZIP not found") ++notFound;
  EXPECT_EQ(notFound, 3);
}

}  // namespace
