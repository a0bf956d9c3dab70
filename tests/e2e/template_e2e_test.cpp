// The template phase over a real outbound: in-process, phase by phase, with
// a substituted drive (the report lines checked whole), then as runs of the
// built programs (the report file checked).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "config/config.h"
#include "outbound/queue.h"
#include "outbound/scanner.h"
#include "outbound/sort.h"
#include "outbound/tmail_packets.h"
#include "support/run_program.h"
#include "support/test_platform.h"
#include "template/report_generation.h"
#include "template/reader.h"

namespace {

using Lines = std::vector<std::string>;

// The relative names resolve inside each test's temporary directory, so one text serves every
// test. A test may append a line to override a setting, as the missing template case does with a
// second TEMPLATE.
const std::string Ctl =
    "MAINADDRESS 2:5020/1.0\r\n"
    "BSO outbound\r\n"
    "DEFZONE 2\r\n"
    "SORTING NODE\r\n"
    "AREAPATH FILE report.txt\r\n"
    "TEMPLATE report.tpl\r\n"
    "LOGFILE VNT.LOG\r\n"
    "LOGFORMAT DEBUG\r\n";

// The two @IF blocks exclude each other, so a queue of 3 nodes must leave out "Nothing waits." The
// last line has no line end on purpose: the report must still end it with CR LF.
const std::string Template =
    "Queue of @MAINAKA: @QUEUE nodes\r\n"
    "@IF(@QUEUE,=,0)\r\n"
    "Nothing waits.\r\n"
    "@END\r\n"
    "@IF(@QUEUE,>,0)\r\n"
    "@QUEUEBEGIN\r\n"
    "@NODE(L,12)|@MSIZE(R,NAF,.,B,6)|@CFILES(R,NAF,2)|@PFLAGS|\r\n"
    "@END\r\n"
    "Total @TSIZE(L,NAF,.,B,5) bytes in @TFILES(L,NAF,1) items\r\n"
    "@END\r\n"
    "@DRVINFOBEGIN(C)\r\n"
    "@DLETTER: @DPERCENT free\r\n"
    "@END\r\n"
    "-- @VERSION";

// Crash netmail for 2:500/100, hold netmail and an arcmail bundle for
// 2:5020/7, a busy flag for 2:5020/9.
void WriteOutbound(const tTempDir& dir) {
  dir.Write("VNT.CTL", Ctl);
  dir.Write("report.tpl", Template);
  // The name holds net and node in hex: 01F4 is 500 and 0064 is 100, hence 2:500/100. In the same
  // way 139C is 5020.
  dir.Write("outbound/01F40064.CUT", std::string(1200, 'p'));
  dir.Write("outbound/139C0007.HUT", std::string(300, 'p'));
  // The flow file names the bundle by its full path. The node's size is then 300 bytes of netmail
  // plus the bundle's 2000, shown as 2.300 in 2 items; the flow file's own bytes do not count.
  dir.Write("outbound/139C0007.HLO", dir / "outbound/0000FFFF.MO0" + "\r\n");
  dir.Write("outbound/0000FFFF.MO0", std::string(2000, 'a'));
  dir.Write("outbound/139C0009.BSY", "");
}

const Lines ExpectedReport = {
    "Queue of 2:5020/1.0:   3 nodes\r",
    "2:500/100.0 | 1.200| 1|    C |\r",
    "2:5020/7.0  | 2.300| 2|    H |\r",
    "2:5020/9.0  |     0| 0|     b|\r",
    "Total 3.500 bytes in 3 items\r",
    "C: 25,00% free\r",
    "-- 2.11\r",
};

TEST(TemplateEndToEnd, ReportLinesFromAScannedOutbound) {
  tTestEnvironment env;
  tTempDir dir;
  WriteOutbound(dir);
  env.Host.Executable = dir / "vnt32";
  tTestDrive c;
  c.Letter = 'C';
  c.Total = 4000;
  // 1000 free of 4000 gives the expected "25,00%".
  c.Free = 1000;
  env.Host.Drives.push_back(c);

  // The phases share state outside this test, so their order matters: the queue is set up before
  // the scans fill it, and sorted before the report walks it. The report lines are still readable
  // after the template is released.
  ReadConfiguration();
  InitQueue();
  ScanOutbound();
  ScanTMailPackets();
  SortQueue();
  ReadTemplate();
  GenerateReport();
  ReleaseTemplate();
  EXPECT_EQ(ReportLines(), ExpectedReport);
}

TEST(TemplateEndToEnd, ProgramRunGeneratesTheReport) {
  tTempDir dir;
  WriteOutbound(dir);
  const tRunResult run = RunInstalled(InstallProgram(VNT32_PROGRAM, dir.Path()));
  EXPECT_EQ(run.ExitCode, 0) << run.Stdout;
  const std::string log = dir.Read("VNT.LOG");
  // Three files count: the two netmail packets and the bundle, 1200 + 300 + 2000 bytes.
  EXPECT_NE(log.find(" Total mail size: 3.500 bytes in 3 files\n"),
            std::string::npos) << log;
  EXPECT_NE(log.find(" Generating report\n"), std::string::npos) << log;
  // The report file holds the lines as generated; the drive line is the
  // host's own, so only its start is checked.
  const std::string report = dir.Read("report.txt");
  std::string expected;
  for (size_t i = 0; i < 5; ++i) expected += ExpectedReport[i] + "\n";
  EXPECT_EQ(report.substr(0, expected.size()), expected);
  EXPECT_EQ(report.substr(expected.size(), 3), "C: ");
  // Nine characters are the seven of "-- 2.11" and its CR LF.
  EXPECT_EQ(report.substr(report.size() - 9), "-- 2.11\r\n");
}

// A template saved by a Unix editor (LF) or with CR alone gives the report
// of the same template written with CR LF. The drive block is left out: the
// host's free space may change between the runs.
TEST(TemplateEndToEnd, LfAndCrTemplatesGiveTheCrLfReport) {
  std::string crLf = Template;
  const std::string drive = "@DRVINFOBEGIN(C)\r\n@DLETTER: @DPERCENT free\r\n@END\r\n";
  // The block is repeated here by hand, so this stops the test if the template's text has moved
  // on; erase would throw at npos.
  ASSERT_NE(crLf.find(drive), std::string::npos);
  crLf.erase(crLf.find(drive), drive.size());
  auto withEnd = [&](const std::string& end) {
    std::string bytes;
    for (size_t start = 0, at; start <= crLf.size(); start = at + 2) {
      at = crLf.find("\r\n", start);
      // The piece after the last CR LF has no end to replace and is added as it is.
      if (at == std::string::npos) return bytes + crLf.substr(start);
      bytes += crLf.substr(start, at - start) + end;
    }
    return bytes;
  };
  std::vector<std::string> reports;
  for (const std::string& bytes : {crLf, withEnd("\n"), withEnd("\r")}) {
    tTempDir dir;
    WriteOutbound(dir);
    // Overwrites the template that WriteOutbound has just put there.
    dir.Write("report.tpl", bytes);
    const tRunResult run = RunInstalled(InstallProgram(VNT32_PROGRAM, dir.Path()));
    EXPECT_EQ(run.ExitCode, 0) << run.Stdout;
    reports.push_back(dir.Read("report.txt"));
  }
  std::string expected;
  for (size_t i = 0; i < 5; ++i) expected += ExpectedReport[i] + "\n";
  EXPECT_EQ(reports[0], expected + ExpectedReport[6] + "\n");
  EXPECT_EQ(reports[1], reports[0]);
  EXPECT_EQ(reports[2], reports[0]);
}

TEST(TemplateEndToEnd, MissingTemplateEndsTheRunWithCode14) {
  tTempDir dir;
  WriteOutbound(dir);
  // The later TEMPLATE line wins, though report.tpl exists beside it.
  dir.Write("VNT.CTL", Ctl + "TEMPLATE missing.tpl\r\n");
  const tRunResult run = RunInstalled(InstallProgram(VNT32_PROGRAM, dir.Path()));
  EXPECT_EQ(run.ExitCode, 14);
  const std::string path = dir / "missing.tpl";
  EXPECT_EQ(run.Stderr, "   \u25BA Can't open template file " + path + "\n") << run.Stderr;
  EXPECT_NE(dir.Read("VNT.LOG").find("\u25BA Can't open template file " + path),
            std::string::npos);
  // The run must stop before it creates a report file.
  EXPECT_NE(access((dir / "report.txt").c_str(), 0), 0);
}

TEST(TemplateEndToEnd, Os2ProgramGeneratesTheReportToo) {
  tTempDir dir;
  WriteOutbound(dir);
  const tRunResult run = RunInstalled(InstallProgram(VNT2_PROGRAM, dir.Path()));
  EXPECT_EQ(run.ExitCode, 0) << run.Stdout;
  EXPECT_NE(dir.Read("VNT.LOG").find(" Generating report\n"),
            std::string::npos);
  EXPECT_EQ(dir.Read("report.txt").substr(0, ExpectedReport[0].size() + 1),
            ExpectedReport[0] + "\n");
}

// Every bundled template over the bundled example outbound.
TEST(TemplateEndToEnd, BundledTemplatesOverTheExampleOutbound) {
  namespace fs = std::filesystem;
  const fs::path source = fs::path(VNT_SOURCE_DIR) / "examples";
  // The demo's own template lies outside the templates directory, so it is listed by hand.
  std::vector<fs::path> templates{source / "demo" / "VNT.TPL"};
  for (const auto& e : fs::directory_iterator(source / "templates"))
    if (e.path().extension() == ".tpl") templates.push_back(e.path());
  for (const fs::path& tpl : templates) {
    tTempDir dir;
    fs::copy(source / "demo", dir.Path(), fs::copy_options::recursive);
    fs::copy_file(tpl, dir / "chosen.tpl");
    dir.Write("VNT.CTL", dir.Read("VNT.CTL") + "TEMPLATE chosen.tpl\r\n");
    const tRunResult run =
        RunInstalled(InstallProgram(VNT32_PROGRAM, dir.Path()));
    EXPECT_EQ(run.ExitCode, 0) << tpl;
    const std::string report = dir.Read("QUEUE.TXT");
    ASSERT_FALSE(report.empty()) << tpl;
    EXPECT_NE(report.find("2:5020/1.0"), std::string::npos) << tpl;
    // A leftover @ would be a macro that was not expanded.
    EXPECT_EQ(report.find('@'), std::string::npos) << tpl << "\n" << report;
    size_t start = 0;
    for (size_t end; (end = report.find("\r\n", start)) != std::string::npos;
         start = end + 2)
      EXPECT_LE(end - start, 255u) << tpl;
    // After the loop start lies just past the last CR LF, so it equals the size only if no text
    // follows that.
    EXPECT_EQ(start, report.size()) << tpl << ": the last line has no end";
  }
}

}  // namespace
