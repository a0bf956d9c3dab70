// Flow-file lines answered from the listings the scan holds, and lines
// naming files elsewhere asked of the system once per run.
#include <cstdio>
#include <map>

#include "config/text.h"
#include "outbound/listed_files.h"
#include "platform/folded_names.h"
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

// Where the system finds nothing by a path longer than it takes (Windows'
// ANSI calls), the listing that the scan holds does not answer for it.
TEST_F(tListedFilesTest, PathLongerThanTheSystemTakesIsNotFound) {
  const std::string out = Tree / "OUTBOUND/";
  Host.PathLimit = out.size() + 12;  // the flow file's name just fits
  File("OUTBOUND/A.ZIP", 5);
  File("OUTBOUND/LONGERNAME.ZIP", 7);
  Bytes("OUTBOUND/01F40064.FLO", "A.ZIP\nLONGERNAME.ZIP\n" + out + "LONGERNAME.ZIP\n");
  StartLog();
  ScanOutbound();
  EXPECT_EQ(Must(Addr(2, 500, 100)).FilesCount, 1u);
  EXPECT_EQ(Must(Addr(2, 500, 100)).FilesSize, 5);
  EXPECT_TRUE(Logged("File " + out + "LONGERNAME.ZIP not found"));
  EXPECT_EQ(Host.Asked.count(out + "A.ZIP"), 0u);
}

// ---- The index of names without regard to case ----

size_t FindIn(tFoldedNameIndex& index, const std::vector<std::string>& names, std::string_view name) {
  return index.Find(name, names.size(), [&names](size_t i) -> std::string_view { return names[i]; });
}

// The answer the index must give: the exact spelling, else the first equal
// without regard to case; names.size() for none.
size_t FoundByWalk(const std::vector<std::string>& names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return i;
  for (size_t i = 0; i < names.size(); ++i)
    if (EqualIgnoringCase(names[i], name)) return i;
  return names.size();
}

struct tIndexCase {
  std::vector<std::string> Names;
  std::string Name;
  size_t Place;
};

TEST(tFoldedNameIndexTest, ExactSpellingFirstElseTheFirstInListOrder) {
  const std::vector<tIndexCase> cases = {
      {{"a.su0", "A.SU0", "A.su0"}, "A.SU0", 1},   // spelt so, not the first
      {{"a.su0", "A.SU0", "A.su0"}, "a.SU0", 0},   // no spelling: the first
      {{"B", "a.su0", "A.SU0"}, "A.Su0", 1},
      {{"A.SU0", "a.su0"}, "a.su0", 1},
      {{"ab", "AB", "aB"}, "Ab", 0},
      {{"x", "y"}, "z", 2},
      {{}, "z", 0},
      {{""}, "", 0},
      {{"x"}, "", 1},
      {{"LONG NAME OF NINETEEN"}, "long name of nineteen", 0},  // more than eight bytes
      {{"LONG NAME OF NINETEEN"}, "long name of nineteeN", 0},
      {{"LONG NAME OF NINETEEN"}, "long name of nineteen ", 1},
      {{"\xE4.TXT", "\xC4.TXT"}, "\xC4.txt", 1},  // only a to z have a case
      {{"\xE4.TXT"}, "\xC4.TXT", 1},
      {{"@[`{"}, "`{@[", 1},                       // the neighbours of the letters
      {{"@[`{"}, "@[`{", 0},
      {{"`{"}, "@[", 1},
  };
  for (const tIndexCase& c : cases) {
    tFoldedNameIndex index;
    EXPECT_EQ(FindIn(index, c.Names, c.Name), c.Place) << c.Name;
    EXPECT_EQ(FoundByWalk(c.Names, c.Name), c.Place) << c.Name;
  }
}

TEST(tFoldedNameIndexTest, EveryByteHashesAsItsFoldedForm) {
  for (int c = 0; c < 256; ++c) {
    const char byte = static_cast<char>(c);
    const char folded = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : byte;
    for (size_t at : {0, 3, 7, 8, 12}) {
      std::string name(13, 'q');
      std::string other(13, 'Q');
      name[at] = byte;
      other[at] = folded;
      EXPECT_EQ(FoldedNameHash(name), FoldedNameHash(other)) << c << " at " << at;
      EXPECT_TRUE(EqualIgnoringCase(name, other)) << c << " at " << at;
    }
  }
}

// A listing larger than 65,536 names, so that fewer bits of the hash share
// the slots with the places, with many names in several spellings.
TEST(tFoldedNameIndexTest, ALargeListingWithManySpellingsAnswersAsAWalk) {
  std::vector<std::string> names;
  const char* const spellings[] = {"%08X.su%d", "%08x.SU%d", "%08X.SU%d", "%08x.su%d"};
  for (unsigned node = 0; names.size() < 70000; node += 7) {
    for (const char* spelling : spellings) {
      char name[32];
      std::snprintf(name, sizeof name, spelling, node, static_cast<int>(node % 10));
      names.push_back(name);
    }
  }
  tFoldedNameIndex index;
  std::vector<std::string> asked;
  for (size_t i = 0; i < names.size(); i += 701) {
    asked.push_back(names[i]);
    asked.push_back(UpCaseText(names[i]));
    std::string mixed = names[i];
    mixed[9] = static_cast<char>(mixed[9] ^ 0x20);
    asked.push_back(mixed);
    asked.push_back(names[i] + "X");
  }
  for (const std::string& name : asked) {
    const size_t walked = FoundByWalk(names, name);
    ASSERT_EQ(FindIn(index, names, name), walked) << name;
  }
  index.Clear();
  names.resize(5);
  EXPECT_EQ(FindIn(index, names, names[4]), 4u);
}

}  // namespace

namespace {

// Bundles and TIC files among the listed files are told by the line's name,
// whichever spelling the listing has; a name that opens with its only dot
// has an extension in the line's path though not on its own.
TEST_F(tListedFilesTest, ListedFilesCountAsTheLinesNameTellsTheirKind) {
  File("OUTBOUND/bundle.fr3", 30);
  File("OUTBOUND/Area.Tic", 4);
  File("OUTBOUND/.SU0", 8);
  File("OUTBOUND/.TICKET", 2);
  Bytes("OUTBOUND/01F40064.FLO",
        "BUNDLE.FR3\n" + Tree / "OUTBOUND/area.TIC\n" + ".SU0\n.TICKET\n");
  ScanOutbound();
  const tQueueEntry& node = Must(Addr(2, 500, 100));
  EXPECT_EQ(node.ArcMailCount, 2u);
  EXPECT_EQ(node.ArcMailSize, 30 + 8);
  // TIC files and other files both count as files.
  EXPECT_EQ(node.FilesCount, 2u);
  EXPECT_EQ(node.FilesSize, 4 + 2);
}

}  // namespace
