// Templates that no sysop writes on purpose: the engine must neither crash
// nor hang, and no report line may exceed 255 characters.
#include <random>

#include "template_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class TemplateBadInput : public tTemplateTest {
 protected:
  void SetUp() override {
    for (uint16_t node = 1; node <= 3; ++node) AddEntry(2, 5020, node);
    AddDrive('C', 1000, 500);
    AddDrive('D', 0, 0);  // a drive of size 0
    AddDrive('E', 100, 0, /*basicFails=*/true);
  }

  static void ExpectBounded(const Lines& raw) {
    for (const std::string& l : raw) ASSERT_LE(l.size(), 255u);
  }

  static std::string Repeat(const std::string& line, size_t times) {
    std::string bytes;
    bytes.reserve((line.size() + 2) * times);
    for (size_t i = 0; i < times; ++i) bytes += line + "\r\n";
    return bytes;
  }
};

TEST_F(TemplateBadInput, BinaryGarbage) {
  std::mt19937 random(20261220);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) c = char(random() & 0xFF);
  // Ctrl-Z would end the file early; keep the garbage going.
  for (char& c : bytes)
    if (c == 0x1A) c = '@';
  ExpectBounded(RawReport(bytes));
}

TEST_F(TemplateBadInput, GarbageMadeOfKeywordPieces) {
  const char* pieces[] = {"@IF(", "@QUEUE", ",>,", "0)", "@END", "\r\n",
                          "@QUEUEBEGIN", "@DRVINFOBEGIN(", "*)", "C,", "@",
                          "@NODE(R,", "2147483647", ")", "@DPERCENT", "\n",
                          "@MSIZE(L,NAF,,B,", "@CDAYTIME(", "999,x)"};
  std::mt19937 random(7);
  std::string bytes;
  while (bytes.size() < 200000)
    bytes += pieces[random() % (sizeof pieces / sizeof *pieces)];
  ExpectBounded(RawReport(bytes));
}

TEST_F(TemplateBadInput, NulBytes) {
  const Lines raw = RawReport(std::string(100000, '\0') + "\r\n" +
                              std::string("@QUEUE\0@END\0\r\n", 14));
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw[0], std::string(255, '\0'));
}

TEST_F(TemplateBadInput, AMillionLines) {
  const Lines raw = RawReport(Repeat("@QUEUE", 1000000));
  ASSERT_EQ(raw.size(), 1000000u);
  EXPECT_EQ(raw.back(), "  3\r");
}

TEST_F(TemplateBadInput, LinesOfAHundredThousandCharacters) {
  const std::string line = std::string(50000, '@') + std::string(50000, 'Q');
  const Lines raw = RawReport(Repeat(line, 50));
  ASSERT_EQ(raw.size(), 50u);
  EXPECT_EQ(raw[0], std::string(255, '@'));
}

TEST_F(TemplateBadInput, ThousandsOfUnclosedIfs) {
  // Every opener opens a block; the template's end closes them all and the
  // last line comes out once.
  EXPECT_EQ(RawReport(Repeat("@IF(@QUEUE,>,0)", 20000) + "last"),
            Lines({"last\r"}));
}

// Nesting takes no program stack per open block: a depth far beyond any
// real template neither crashes nor turns openers into text.
TEST_F(TemplateBadInput, HundredThousandNestedIfsClosedByOneEnd) {
  EXPECT_EQ(Report(Repeat("@IF(@QUEUE,>,0)", 100000) + "@END\r\nafter"),
            Lines({"after"}));
  Lines expected(50000, "in");
  expected.push_back("after");
  EXPECT_EQ(Report(Repeat("@IF(@QUEUE,>,0)\r\nin", 50000) + "@END\r\nafter"),
            expected);
}

TEST_F(TemplateBadInput, ThousandsOfUnclosedSkippedIfs) {
  const Lines raw = RawReport(Repeat("@IF(@QUEUE,=,0)", 20000) + "last");
  EXPECT_TRUE(raw.empty());
}

TEST_F(TemplateBadInput, ThousandsOfUnclosedQueueBlocks) {
  const Lines raw = RawReport(Repeat("@QUEUEBEGIN", 5000) + "@NODE(L,10)");
  ExpectBounded(raw);
  // Only the first opener repeats; the others are text in its body.
  EXPECT_EQ(raw.size(), 3u * 5000u);
}

TEST_F(TemplateBadInput, ThousandsOfUnclosedDriveBlocks) {
  const Lines raw = RawReport(Repeat("@DRVINFOBEGIN(*)", 5000) + "@DLETTER");
  ExpectBounded(raw);
  // Drive C and the size-0 drive D answer; E does not.
  EXPECT_EQ(raw.size(), 2u * 5000u);
}

TEST_F(TemplateBadInput, ThousandsOfMixedUnclosedBlocks) {
  std::string bytes;
  for (int i = 0; i < 3000; ++i)
    bytes += "@IF(@QUEUE,>,0)\r\n@QUEUEBEGIN\r\n@DRVINFOBEGIN(C)\r\n"
             "@NODE(L,300)@DSIZE(R,.,B,2147483647)\r\n";
  ExpectBounded(RawReport(bytes));
}

TEST_F(TemplateBadInput, ThousandsOfEndLines) {
  EXPECT_EQ(Report(Repeat("@END", 10000) + "x"), Lines({"x"}));
}

TEST_F(TemplateBadInput, ExtremeWidths) {
  const Lines raw = RawReport(CrLf({
      "@NODE(L,2147483647)", "@NODE(R,-2147483648)",
      "@NODE(R,2147483648)", "@NODE(R,-2147483649)",
      "@MSIZE(R,NAF,.,B,2147483647)", "@MSIZE(L,N,,K,-2147483648)",
      "@TSIZE(R,NAF,.,M,2147483647)", "@CFILES(L,NAF,2147483647)",
      "@TFILES(R,N,-2147483648)", "@CDAYS(R,2147483647)",
      "@CDAYS(L,-2147483648)", "@FDAYS(99,*)", "@CDAYTIME(999,*)",
      "@IF(@QUEUE,<,2147483647)", "in", "@END",
      "@IF(@QUEUE,>,-2147483648)", "in", "@END",
      "@DRVINFOBEGIN(C,D)", "@DSIZE(R,.,B,2147483647)@DFREE(L,,M,-2147483648)",
      "@DPERCENT @DLABEL @DFS", "@END",
      "@NODE(L,200)@NODE(L,200)@NODE(L,2147483647)",
  }));
  ExpectBounded(raw);
  EXPECT_EQ(raw.size(), 20u);
}

}  // namespace
