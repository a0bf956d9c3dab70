// Names found on disk reach the log and the console as text: bytes of a
// name never drive the terminal, and a line end inside a name never makes a
// log line of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include <regex>
#include <string>

#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

// Directories whose names are long filebox candidates (a decimal
// extension), which the scan logs at level 0.
const std::string Title = "\x1b]0;PWNED\a\x1b[2J.7";
const std::string Forged = "A\r\n12:00:00 Complete!.7";
const std::string ForgedLf = "B\n12:00:00 Complete!.7";

void WriteTree(const tTempDir& dir, const std::string& logState) {
  dir.MakeDir("out");
  for (const std::string& name : {Title, Forged, ForgedLf}) dir.MakeDir("boxes/" + name);
  dir.Write("VNT.TPL", "@QUEUE\r\n");
  dir.Write("VNT.CTL", "DEFZONE 2\r\nBSO out\r\nFILEBOXES boxes\r\n"
                       "AREAPATH FILE report.txt\r\nLOGFILE VNT.LOG\r\n"
                       "LOGFORMAT NORMAL\r\nLOGSTATE " + logState + "\r\n");
}

TEST(NamesOnDisk, EscapeSequencesInANameDoNotDriveTheTerminal) {
  tTempDir dir;
  WriteTree(dir, "CONSOLE");
  const tRunResult run = RunOnTerminal(InstallProgram(VNT32_PROGRAM, dir.Path()));
  ASSERT_EQ(run.ExitCode, 0) << run.Stdout;
  // The name, upper-cased, with ESC shown as CP437's left arrow; the only
  // escapes left are the program's own colour changes.
  EXPECT_NE(run.Stdout.find("\u2190]0;PWNED\u2022\u2190[2J.7"), std::string::npos) << run.Stdout;
  const std::string rest =
      std::regex_replace(run.Stdout, std::regex("\x1b\\[0;[0-9]+;[0-9]+m"), "");
  EXPECT_EQ(rest.find('\x1b'), std::string::npos) << rest;
}

TEST(NamesOnDisk, LineEndsInANameDoNotForgeLogLines) {
  tTempDir dir;
  WriteTree(dir, "REWRITE");
  const tRunResult run = RunInstalled(InstallProgram(VNT32_PROGRAM, dir.Path()));
  ASSERT_EQ(run.ExitCode, 0) << run.Stdout;
  const std::string log = dir.Read("VNT.LOG");
  EXPECT_NE(log.find(" A??12:00:00 COMPLETE!.7\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" B?12:00:00 COMPLETE!.7\n"), std::string::npos) << log;
  // Every line ends in LF, and no CR stands anywhere: 13 lines.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\r'), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 13);
  // The escape bytes of a name are shown as their CP437 glyphs.
  EXPECT_NE(log.find(" \u2190]0;PWNED\u2022\u2190[2J.7\n"), std::string::npos) << log;
  EXPECT_EQ(log.find('\x1b'), std::string::npos);
}

}  // namespace
