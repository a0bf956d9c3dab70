/*
 * Writes given bytes as a template file and checks how the reader splits them into lines and how a
 * failed read ends the run. Plain text passes through the generator unchanged, so the line rules
 * are checked on the finished report. The failure tests catch tTerminated and compare its code,
 * and some then look in the log for the reason.
 */
#include "template_fixture.h"

#include "platform/build_info.h"

namespace {

using Lines = std::vector<std::string>;

// Bytes is a std::string because a case may hold the character 0.
struct tLineCase {
  const char* Name;
  std::string Bytes;
  Lines Expected;
};

void PrintTo(const tLineCase& c, std::ostream* os) { *os << c.Name; }

class TemplateLineRule : public tTemplateTest,
                         public ::testing::WithParamInterface<tLineCase> {};

TEST_P(TemplateLineRule, SplitsTheFileIntoReportLines) {
  EXPECT_EQ(Report(GetParam().Bytes), GetParam().Expected);
}

// The letter changes every 100, so a cut to 255 must leave 100 a, 100 b and 55 c.
const std::string Long300 = std::string(100, 'a') + std::string(100, 'b') +
                            std::string(100, 'c');

// CR, LF and CR LF each end a line, but LF CR counts as two ends with an empty line between.
// Character 1A ends the file at once: text before it on its line is kept, but right after a line
// end it adds no empty line. "\x1A" "b" is written in two pieces because b is a hex digit and
// would join the escape. The NUL case gives its length, as a C string would end after the a.
INSTANTIATE_TEST_SUITE_P(
    , TemplateLineRule,
    ::testing::Values(
        tLineCase{"CrLf", "one\r\ntwo\r\n", {"one", "two"}},
        tLineCase{"CrAlone", "one\rtwo\r", {"one", "two"}},
        tLineCase{"LastLineWithoutEnd", "one\r\ntwo", {"one", "two"}},
        tLineCase{"EmptyLinesKept", "\r\n\r\nx\r\n", {"", "", "x"}},
        tLineCase{"LfAlone", "one\ntwo\n", {"one", "two"}},
        tLineCase{"LineEndsMixed", "a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        tLineCase{"LfAfterCrLfIsAnEmptyLine", "a\r\n\nb\r\n", {"a", "", "b"}},
        tLineCase{"LfCrIsTwoLineEnds", "a\n\rb", {"a", "", "b"}},
        tLineCase{"EmptyLinesKeptWithLf", "\n\nx\n", {"", "", "x"}},
        tLineCase{"CtrlZEndsAnLfFile", "a\nb\x1A\nc\n", {"a", "b"}},
        tLineCase{"CutTo255WithLf", Long300 + "\nnext",
                  {Long300.substr(0, 255), "next"}},
        tLineCase{"CtrlZEndsTheFile", "a\r\nb\x1A\r\nc\r\n", {"a", "b"}},
        tLineCase{"CtrlZAfterLineEnd", "a\r\n\x1A" "b", {"a"}},
        tLineCase{"CtrlZFirst", "\x1A" "a\r\n", {}},
        tLineCase{"EmptyFile", "", {}},
        tLineCase{"CutTo255", Long300 + "\r\nnext",
                  {Long300.substr(0, 255), "next"}},
        tLineCase{"NulIsACharacter", std::string("a\0b\r\n", 5),
                  {std::string("a\0b", 3)}}),
    [](const ::testing::TestParamInfo<tLineCase>& p) {
      return std::string(p.param.Name);
    });

// One template with blocks, fields, an empty line, an over-long line and a
// block that closes on the last line, written with each kind of line end.
TEST_F(tTemplateTest, LfAndCrTemplatesGiveTheCrLfReport) {
  AddEntry(2, 5020, 1);
  AddEntry(2, 5020, 2);
  const Lines lines = {"Queue @QUEUE", "", Long300,
                       "@IF(@QUEUE,>,1)", "many", "@END",
                       "@QUEUEBEGIN", "[@NODE(L,10)]", "@END"};
  auto joined = [&](const std::string& end) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + end;
    return bytes;
  };
  const Lines crLf = Report(joined("\r\n"));
  // Two entries make @IF(@QUEUE,>,1) true, so "many" is kept, and the @NODE line is written once
  // for each.
  EXPECT_EQ(crLf, Lines({"Queue   2", "", Long300.substr(0, 255), "many",
                         "[2:5020/1.0]", "[2:5020/2.0]"}));
  EXPECT_EQ(Report(joined("\n")), crLf);
  EXPECT_EQ(Report(joined("\r")), crLf);
  // Takes off the final LF, so that the closing @END is the end of the file.
  std::string lastWithoutEnd = joined("\n");
  lastWithoutEnd.pop_back();
  EXPECT_EQ(Report(lastWithoutEnd), crLf);
}

TEST_F(tTemplateTest, CrLfSplitAcrossReadBuffersIsOneLineEnd) {
  // The reader fills a buffer of some kilobytes; put the CR at every place
  // around a likely buffer end.
  for (size_t at : {4095u, 8191u, 16383u, 65535u}) {
    // Lines of 200 bytes are added while the size stays below at, which leaves 1 to 200 bytes for
    // the y line. For 4095 that is 20 lines and 95 y: the CR is at offset 4095 and the LF at 4096,
    // the first byte after a buffer of 4096.
    std::string bytes;
    while (bytes.size() + 200 < at) bytes += std::string(198, 'x') + "\r\n";
    bytes += std::string(at - bytes.size(), 'y');
    bytes += "\r\nz\r\n";
    const Lines report = Report(bytes);
    ASSERT_GE(report.size(), 2u);
    EXPECT_EQ(report.back(), "z") << at;
    // CR and LF taken as two line ends would put an empty line before z.
    EXPECT_NE(report[report.size() - 2], "") << at;
  }
}

TEST_F(tTemplateTest, EveryReportLineEndsWithCarriageReturn) {
  EXPECT_EQ(RawReport("a\r\n\r\n"), Lines({"a\r", "\r"}));
}

TEST_F(tTemplateTest, MissingTemplateStopsWithCode14AndLogsIt) {
  const std::string log = Dir / "VNT.LOG";
  OpenLog(log, lsRewrite, lfNormal);
  Config->Template = Dir / "NOSUCH.TPL";
  try {
    ReadTemplate();
    FAIL() << "the run went on";
  } catch (const tTerminated& t) {
    EXPECT_EQ(t.Code, 14);
  }
  // The log is read without being closed by the test, so the message must be in the file once the
  // run has stopped.
  EXPECT_NE(Dir.Read("VNT.LOG").find("\x10 Can't open template file " +
                                     Config->Template),
            std::string::npos);
  EXPECT_NE(Env.Host.Console.find("Can't open template file " +
                                  Config->Template),
            std::string::npos);
  EXPECT_TRUE(ReportLines().empty());
}

TEST_F(tTemplateTest, DirectoryAsTemplateStopsWithCode14) {
  // Linux lets a directory be opened for reading and fails at the read, so a check of the open
  // alone would not catch this.
  Config->Template = Dir.Path();
  try {
    ReadTemplate();
    FAIL() << "the run went on";
  } catch (const tTerminated& t) {
    EXPECT_EQ(t.Code, 14);
  }
}

TEST_F(tTemplateTest, ReleaseEmptiesTheTemplateButKeepsTheReport) {
  Dir.Write("VNT.TPL", "a\r\nb\r\n");
  ReadTemplate();
  EXPECT_EQ(TemplateState().Lines.size(), 2u);
  EXPECT_TRUE(ReportLines().empty()) << "made by GenerateReport";
  GenerateReport();
  ReleaseTemplate();
  EXPECT_TRUE(TemplateState().Lines.empty());
  EXPECT_EQ(ReportLines().size(), 2u);
}

TEST_F(tTemplateTest, ASecondTemplateIsExpandedFromItsOwnLines) {
  Dir.Write("VNT.TPL", "first @QUEUE\r\nsecond\r\n");
  ReadTemplate();
  GenerateReport();
  Dir.Write("VNT.TPL", "other\r\nlast @QUEUE\r\n");
  ReadTemplate();
  GenerateReport();
  EXPECT_EQ(ReportLines(), std::vector<std::string>({"first   0\r", "second\r", "other\r",
                                                     "last   0\r"}));
}

TEST_F(tTemplateTest, OutOfMemoryWhileReadingStopsWithCode1) {
  SetBuild(&Os2Build);
  // Ten bytes are too few for the line "a" under this build; Win32BuildMakesNoMemoryCheck gets the
  // same line through with the same amount.
  Env.Host.Memory = 10;
  OpenLog(Dir / "VNT.LOG", lsRewrite, lfNormal);
  Dir.Write("VNT.TPL", "a\r\n");
  try {
    ReadTemplate();
    FAIL() << "the run went on";
  } catch (const tTerminated& t) {
    EXPECT_EQ(t.Code, 1);
  }
  EXPECT_TRUE(ReportLines().empty());
  EXPECT_NE(Dir.Read("VNT.LOG").find("In module: Reading template file"),
            std::string::npos);
}

TEST_F(tTemplateTest, OutOfMemoryForAReportLineStopsWithCode1) {
  OpenLog(Dir / "VNT.LOG", lsRewrite, lfNormal);
  SetBuild(&Os2Build);
  // Enough for the template line of 8 characters, not for its report line
  // of 9 (the carriage return added).
  Env.Host.Memory = sizeof(std::string) + 9;
  Dir.Write("VNT.TPL", "12345678\r\n");
  try {
    ReadTemplate();
    GenerateReport();
    FAIL() << "the run went on";
  } catch (const tTerminated& t) {
    EXPECT_EQ(t.Code, 1);
  }
  const std::string log = Dir.Read("VNT.LOG");
  EXPECT_NE(log.find("Out of memory!"), std::string::npos);
  // The module name tells the two steps apart: reading went through and the generator ran out.
  EXPECT_NE(log.find("In module: Generating report"), std::string::npos);
}

TEST_F(tTemplateTest, Win32BuildMakesNoMemoryCheck) {
  Env.Host.Memory = 10;
  EXPECT_EQ(Report(Lines{"a"}), Lines({"a"}));
}

}  // namespace
