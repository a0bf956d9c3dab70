// VNT.CTL lines longer than the 255 characters that count: a path that the
// cut falls inside is refused, and nothing is written under the cut name.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/command_line_support.h"
#include "support/files.h"

using namespace command_line_test;

namespace {

// The line "KEYWORD DIR/nnn...n" + rest, cut after "nnn...n" at 255.
std::string CutPathLine(const std::string& head, const std::string& rest) {
  return head + std::string(255 - head.size(), 'n') + rest + "\r\n";
}

}  // namespace

TEST(CutPaths, CutLogAndReportNamesAreRefusedAndNeverWritten) {
  for (const tProgram& program : Programs) {
    SCOPED_TRACE(program.Name);
    tNode node;
    const std::string installed = InstallProgram(program.Path, node.Dir.Path());
    const std::string control = node.Dir.Read("VNT.CTL");

    // The log: refused with the keyword's warning; the run goes on
    // without a log and delivers its report.
    node.Dir.Write("VNT.CTL", control + CutPathLine("LOGFILE " + node.Dir / "", ".LOG"));
    tRunResult run = RunInstalled(installed);
    EXPECT_TRUE(run.ExitCode == 0 || run.ExitCode == 31) << run.ExitCode;
    EXPECT_NE((run.Stdout + run.Stderr).find("Invalid param of alias LOGFILE"), std::string::npos)
        << run.Stdout << run.Stderr;
    EXPECT_EQ(node.Dir.Read("report.txt"), Report);
    EXPECT_EQ(NamesIn(node.Dir.Path()),
              (std::vector<std::string>{"VNT.CTL", "VNT.TPL", "out", "report.txt", program.Name}));

    // The report: AREAPATH's own fatal error, nothing written.
    std::filesystem::remove(node.Dir / "report.txt");
    node.Dir.Write("VNT.CTL", control + CutPathLine("AREAPATH FILE " + node.Dir / "", ".txt"));
    const auto before = Snapshot(node.Dir.Path());
    run = RunInstalled(installed);
    EXPECT_EQ(run.ExitCode, 22);
    EXPECT_NE((run.Stdout + run.Stderr).find("Invalid param of alias AREAPATH"), std::string::npos);
    EXPECT_EQ(Snapshot(node.Dir.Path()), before);
  }
}
