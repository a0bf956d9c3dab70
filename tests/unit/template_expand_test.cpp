/*
 * Feeds small templates through the reader and the generator and compares the report lines with
 * the texts expected. RecogniseKeyword is tried directly; the rest goes through the fixture, which
 * writes VNT.TPL and then runs ReadTemplate, GenerateReport and ReleaseTemplate in that order.
 * Queue, clock and report are shared with the engine, so a test fills or clears them before it
 * generates.
 */
#include "template_fixture.h"

#include "template/expansion.h"

namespace {

using Lines = std::vector<std::string>;

// Pos is the index just after the @, counted from 0: in "X @END" the @ is at 2 and Pos is 3. A
// keyword matches as a prefix, so @TIMEX is kwTime, and @QUEUEBEGI, one letter short of the longer
// keyword, falls back to kwQueue. In "50@" Pos equals the length, which must give kwNone.
TEST(TemplateKeywords, RecognitionFollowsTheTableAndPrefersQueueBegin) {
  struct {
    const char* Upper;
    size_t Pos;
    tKeyword Expected;
  } cases[] = {
      {"@QUEUEBEGIN", 1, kwQueueBegin}, {"@QUEUEBEGI", 1, kwQueue},
      {"@QUEUE", 1, kwQueue},           {"X @END", 3, kwEnd},
      {"@IF(", 1, kwIf},                {"@IF", 1, kwIf},
      {"@I", 1, kwNone},                {"50@", 3, kwNone},
      {"@E", 1, kwNone},                {"@TIMEX", 1, kwTime},
      {"@DFS", 1, kwDfs},               {"@DFREE(", 1, kwDFree},
      {"@DPERCENT", 1, kwDPercent},     {"@PERCENT", 1, kwPercent},
      {"@CDAYTIME(", 1, kwCDayTime},    {"@CDAYS(", 1, kwCDays},
      {"@DRVINFOBEGIN(", 1, kwDrvInfoBegin}, {"@XYZ", 1, kwNone},
      {"@end", 1, kwNone},  // the caller upper-cases the line
  };
  for (const auto& c : cases)
    EXPECT_EQ(RecogniseKeyword(c.Upper, c.Pos), c.Expected) << c.Upper;
}

struct tExpandCase {
  const char* Name;
  Lines Template;
  Lines Expected;
};

// GoogleTest finds this by its argument type and prints the case name in a failure message instead
// of the raw members.
void PrintTo(const tExpandCase& c, std::ostream* os) { *os << c.Name; }

class TemplateExpansion : public tTemplateTest,
                          public ::testing::WithParamInterface<tExpandCase> {
 protected:
  void SetUp() override {
    // Seven entries make @QUEUE 7, and AddEntry leaves the cursor on the first, so @NODE outside a
    // repeated block is 2:5020/1.0.
    for (uint16_t node = 1; node <= 7; ++node) AddEntry(2, 5020, node);
  }
};

TEST_P(TemplateExpansion, YieldsTheReportLines) {
  EXPECT_EQ(Report(GetParam().Template), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    , TemplateExpansion,
    ::testing::Values(
        tExpandCase{"PlainTextCopied", {"Hello, world"}, {"Hello, world"}},
        tExpandCase{"EmptyLine", {""}, {""}},
        tExpandCase{"AtNearTheEnd", {"Total: 50@", "50@x"},
                    {"Total: 50@", "50@x"}},
        tExpandCase{"UnknownKeywordsKeepTheirCase", {"@xyz @Hello"},
                    {"@xyz @Hello"}},
        tExpandCase{"DoubleAt", {"@@QUEUE"}, {"@  7"}},
        tExpandCase{"FieldFollowedByText", {"@QUEUEs waiting"},
                    {"  7s waiting"}},
        tExpandCase{"LowerCaseField", {"@queue"}, {"  7"}},
        tExpandCase{"EndDropsTheLine", {"Queue @QUEUE @END", "after"},
                    {"after"}},
        tExpandCase{"EndFirstDropsTheLine", {"@END Queue @QUEUE", "after"},
                    {"after"}},
        tExpandCase{"MalformedOpenerAfterEndOutputsTheLine",
                    {"x @END @IF(@QUEUE, >, 0)", "y @END @DRVINFOBEGIN(C)"},
                    {"x END @IF(  7, >, 0)", "y END @DRVINFOBEGIN(C)"}},
        tExpandCase{"StrayClosingLine", {"a", "@END", "b"}, {"a", "b"}},
        tExpandCase{"MalformedNodeCopied", {"@NODE(X,20)"}, {"@NODE(X,20)"}},
        tExpandCase{"NodeAnyCase", {"@node(r,20)|@NODE(R,20)"},
                    {"          2:5020/1.0|          2:5020/1.0"}},
        tExpandCase{"QueueBeginIsNeverQueue",
                    {"@QUEUEBEGIN", "@NODE(L,10)|", "@END"},
                    {"2:5020/1.0|", "2:5020/2.0|", "2:5020/3.0|",
                     "2:5020/4.0|", "2:5020/5.0|", "2:5020/6.0|",
                     "2:5020/7.0|"}},
        tExpandCase{"KeywordsAtTheStartOfMailDomains",
                    {"sysop@date.example", "info@endless.example", "x"},
                    {"sysop20 Dec 2026.example", "x"}},
        tExpandCase{"LastLineExpandedOnce", {"a", "b @QUEUE"},
                    {"a", "b   7"}},
        tExpandCase{"RepeatedLineWithMalformedFieldAndOpener",
                    {"@QUEUEBEGIN", "@NODE(L,10)@NODE(X,1)@IF(@QUEUE|@queue", "@END"},
                    {"2:5020/1.0@NODE(X,1)@IF(  7|  7", "2:5020/2.0@NODE(X,1)@IF(  7|  7",
                     "2:5020/3.0@NODE(X,1)@IF(  7|  7", "2:5020/4.0@NODE(X,1)@IF(  7|  7",
                     "2:5020/5.0@NODE(X,1)@IF(  7|  7", "2:5020/6.0@NODE(X,1)@IF(  7|  7",
                     "2:5020/7.0@NODE(X,1)@IF(  7|  7"}},
        tExpandCase{"RepeatedLineWithEndBeforeAFailedOpener",
                    {"@QUEUEBEGIN", "@NODE(R,10) @END @DRVINFOBEGIN(", "@END"},
                    {"2:5020/1.0 END @DRVINFOBEGIN(", "2:5020/2.0 END @DRVINFOBEGIN(",
                     "2:5020/3.0 END @DRVINFOBEGIN(", "2:5020/4.0 END @DRVINFOBEGIN(",
                     "2:5020/5.0 END @DRVINFOBEGIN(", "2:5020/6.0 END @DRVINFOBEGIN(",
                     "2:5020/7.0 END @DRVINFOBEGIN("}},
        tExpandCase{"CutRepeatedLineThenShortLine",
                    {"@QUEUEBEGIN", "@IF(@QUEUE,>,5)",
                     std::string(240, 'x') + "@NODE(L,20)", "@END", "@QUEUE"},
                    {std::string(240, 'x') + "2:5020/1.0     ",
                     std::string(240, 'x') + "2:5020/2.0     ",
                     std::string(240, 'x') + "2:5020/3.0     ",
                     std::string(240, 'x') + "2:5020/4.0     ",
                     std::string(240, 'x') + "2:5020/5.0     ",
                     std::string(240, 'x') + "2:5020/6.0     ",
                     std::string(240, 'x') + "2:5020/7.0     ", "  7"}}),
    [](const ::testing::TestParamInfo<tExpandCase>& p) {
      // Becomes part of the test name, so each Name must be unique and hold just letters, digits
      // or underscores.
      return std::string(p.param.Name);
    });

TEST_F(tTemplateTest, OutputIsCutTo255WithoutCarriageReturn) {
  AddEntry(2, 5020, 1);
  const std::string longText(300, 'x');
  // The carriage return counts towards the 255, so it fits after 254 characters and is lost from
  // the longer lines. RawReport is used because Report would strip it.
  const Lines raw = RawReport(
      CrLf({std::string(254, 'y'), longText, "@NODE(L,200)@NODE(L,200)"}));
  ASSERT_EQ(raw.size(), 3u);
  EXPECT_EQ(raw[0], std::string(254, 'y') + "\r");
  EXPECT_EQ(raw[1], std::string(255, 'x'));
  // 10 characters and 190 blanks fill a field of 200; of the second field the first 55 characters
  // fit.
  const std::string node = "2:5020/1.0" + std::string(190, ' ');
  EXPECT_EQ(raw[2], (node + node).substr(0, 255));
}

TEST_F(tTemplateTest, AddReportLineCutsTextWithItsCarriageReturn) {
  AddReportLine(std::string(254, 'a'));
  AddReportLine(std::string(255, 'b'));
  AddReportLine("");
  EXPECT_EQ(ReportLines(), Lines({std::string(254, 'a') + "\r",
                                  std::string(255, 'b'), "\r"}));
}

// GenerateReport adds to the report, so both runs stand in the result. No ReleaseTemplate comes
// between them: the second ReadTemplate alone must replace the lines, including the fields of the
// first one.
TEST_F(tTemplateTest, ATemplateReadAgainIsExpandedFromItsOwnLines) {
  AddEntry(2, 5020, 1);
  ReportLines().clear();
  Dir.Write("VNT.TPL", CrLf({"@NODE(L,12)|", "same"}));
  ReadTemplate();
  GenerateReport();
  Dir.Write("VNT.TPL", CrLf({"@QUEUE|@FLAGS|", "same"}));
  ReadTemplate();
  GenerateReport();
  ReleaseTemplate();
  const std::string flags = Queue().Entries[0].Flags.Text();
  EXPECT_EQ(ReportLines(),
            Lines({"2:5020/1.0  |\r", "same\r", "  1|" + flags + "|\r", "same\r"}));
}

TEST_F(tTemplateTest, EmptyTemplateGivesAnEmptyReport) {
  EXPECT_TRUE(RawReport("").empty());
  EXPECT_TRUE(RawReport("\x1A").empty());
}

TEST_F(tTemplateTest, GenerationLogsItsLine) {
  OpenLog(Dir / "VNT.LOG", lsRewrite, lfNormal);
  Report(Lines{"x"});
  CloseLog();
  EXPECT_NE(Dir.Read("VNT.LOG").find(" Generating report"), std::string::npos);
}

TEST_F(tTemplateTest, ClockFieldsReadTheClockPerLine) {
  Env.Host.Now = tDateTime{2001, 3, 5, 9, 8, 7, 1};
  EXPECT_EQ(Report(Lines{"@DATE @DAYOFWEEK @TIME"}),
            Lines({"05 Mar 2001 Monday 09:08:07"}));
}

}  // namespace
