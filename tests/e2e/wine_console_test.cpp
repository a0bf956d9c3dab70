// vnt32.exe under wine: exit codes and the console's bytes, CP437 as they are.
#include <gtest/gtest.h>

#include <regex>

#include "e2e/wine_support.h"
#include "support/test_platform.h"

namespace {

// Runs vnt32.exe under wine on small temporary nodes and checks exit codes, console bytes and the
// log. Expected console text is put together from the three constants here, while Masked replaces
// the one figure that differs between machines, so that whole outputs can be compared. The tests
// go from runs that end early with a fatal code to runs that finish, with 0 or with 31 for a
// missing outbound.
const std::string Banner = " Vantor (WinNT)  V 2.11 (full 32 bits / 64 bits comp)\r\n";
const std::string Memory = " \xFE Available free memory N bytes\r\n";
const std::string Warn = "   \x10 ";

// The memory figure is the machine's own.
std::string Masked(const std::string& console) {
  // Dots are accepted among the digits, so a grouped figure is replaced whole: memory 1.234 bytes
  // becomes memory N bytes, the wording that Memory expects.
  return std::regex_replace(console, std::regex("memory [0-9.]+ bytes"), "memory N bytes");
}

struct tFatalCase {
  const char* What;
  // Empty means that no configuration file is written at all.
  std::string Ctl;
  int Code;
  std::string Lines;  // what follows the banner and the memory line
};

}  // namespace

TEST(WineConsole, FatalEndsWithTheirCodesAndBytes) {
  VNT_REQUIRE_WIN32_PROGRAM();
  const std::string minimal = "BSO out\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\n";
  // The second case expects all four missing settings to be named in one run that ends with 23. In
  // the last, the bad AREAPATH comes first, and the valid one in minimal does not make up for it.
  const tFatalCase cases[] = {
      {"no configuration", "", 10, Warn + "Can't found configuration file VNT.CTL\r\n"},
      {"required settings missing", "AREAPATH NETMAIL net\r\n", 23,
       Warn + "No define params of alias FROMADDRESS\r\n" + Warn +
           "No define params of alias TOADDRESS\r\n" + Warn +
           "No define params of alias DEFZONE\r\n" + Warn + "No define params of alias BSO\r\n"},
      {"bad address", minimal + "FROMADDRESS 2:5020/x\r\n", 21,
       Warn + "Invalid param of alias FROMADDRESS\r\n"},
      {"bad area path", "AREAPATH PKT out\r\n" + minimal, 22,
       Warn + "Invalid param of alias AREAPATH\r\n"},
  };
  for (const tFatalCase& c : cases) {
    tTempDir dir;
    if (!c.Ctl.empty()) dir.Write("VNT.CTL", c.Ctl);
    const tRunResult run = RunWin32Program(dir.Path());
    EXPECT_EQ(run.ExitCode, c.Code) << c.What;
    // Two bell characters close the output of a fatal end; comparing the whole text also shows
    // that nothing else was printed.
    EXPECT_EQ(Masked(run.Stdout), Banner + Memory + c.Lines + "\a\a") << c.What;
  }
}

TEST(WineConsole, MissingTemplateNamesItsWindowsPath) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir dir;
  dir.MakeDir("out");
  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\n"
                       "LOGSTATE REWRITE\r\n");
  const tRunResult run = RunWin32Program(dir.Path());
  EXPECT_EQ(run.ExitCode, 14);
  EXPECT_EQ(Masked(run.Stdout), Banner + Memory + Warn + "Can't open template file " +
                                    WinePath(dir.Path()) + "\\VNT.TPL\r\n\a\a");
  // The log beside the program tells the same and is closed with its rule.
  const std::string log = dir.Read("VNT.LOG");
  EXPECT_NE(log.find("Available free memory "), std::string::npos);
  // 81 is the rule's 77 bytes plus two line ends of two bytes each.
  EXPECT_EQ(log.substr(log.size() - 81), std::string(77, '\xC4') + "\r\n\r\n");
}

TEST(WineConsole, ConsoleLogKeepsCp437Bytes) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir dir;
  dir.MakeDir("out");
  dir.Write("VNT.TPL", "Queue report\r\n");
  dir.Write("VNT.CTL", "BSO out\\\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\n"
                       "LOGSTATE CONSOLE\r\n");
  const tRunResult run = RunWin32Program(dir.Path());
  EXPECT_EQ(run.ExitCode, 0);
  const std::string out = Masked(run.Stdout);
  ASSERT_EQ(out.substr(0, Banner.size() + Memory.size()), Banner + Memory);
  // The header's rule and the closing rule: 77 horizontal lines of CP437.
  const std::string rule = std::string(77, '\xC4') + "\r\n";
  // The first and last places differ only if the rule occurs at least twice; with no rule both are
  // npos and the check fails.
  EXPECT_NE(out.find(rule), out.rfind(rule));
  EXPECT_EQ(out.substr(out.size() - rule.size()), rule);
  EXPECT_EQ(dir.Read("report.txt"), "Queue report\r\n");
}

// Told in the log and on the console; the run goes on and ends with 31.
TEST(WineConsole, MissingOutboundIsToldAndTheRunGoesOn) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tTempDir dir;
  dir.MakeDir("empty");
  dir.Write("VNT.TPL", "Queue report\r\n");
  // The outbound is given with a trailing slash, yet the messages expected below name it without
  // one.
  dir.Write("VNT.CTL", "BSO " + WinePath(dir / "nowhere/deeper/") + "\r\nFILEBOXES " +
                           WinePath(dir / "empty/") +
                           "\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\nLOGFORMAT ALL\r\n");
  const tRunResult run = RunWin32Program(dir.Path());
  EXPECT_EQ(run.ExitCode, 31);
  EXPECT_NE(run.Stdout.find("   \x10 Path of directory " + WinePath(dir / "nowhere/deeper") +
                            " not found\r\n"),
            std::string::npos)
      << run.Stdout;
  const std::string log = dir.Read("VNT.LOG");
  EXPECT_NE(log.find(" Scan " + WinePath(dir / "empty/")), std::string::npos) << log;
  // A missing directory is told apart from an empty one.
  EXPECT_NE(log.find(" Path of directory " + WinePath(dir / "nowhere/deeper") + " not found\r\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Path of directory " + WinePath(dir / "empty")), std::string::npos) << log;
  EXPECT_EQ(dir.Read("report.txt"), "Queue report\r\n");
}
