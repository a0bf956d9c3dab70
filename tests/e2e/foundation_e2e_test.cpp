// The built programs, run with no arguments beside a VNT.CTL of the test's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>

#include "support/host_text.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace {
// The console banner has a leading space and the platform in parentheses. The header line of the
// log, checked in the console log test, has neither.
const std::string Banner32 = " Vantor (WinNT)  V 2.11 (full 32 bits / 64 bits comp)\n";
const std::string Banner2 = " Vantor (OS/2)  V 2.11 (full 32 bits / 64 bits comp)\n";
const std::string Warn = "   \u25BA ";
// HostText may return more than one byte for each of the 77 characters, so the tests measure with
// Rule.size() and never with 77.
const std::string Rule = HostText(std::string(77, '\xC4'));

// The console with the memory figure masked (it is the host's own).
std::string Masked(const std::string& console) {
  // The figure may hold dots between its digits. Every match is replaced, so a console that shows
  // the figure twice, once as a plain line and once as a log line, is masked in both places.
  return std::regex_replace(console, std::regex("memory [0-9.]+ bytes"), "memory N bytes");
}

const std::string Memory = " \u25A0 Available free memory N bytes\n";

struct tRun {
  // The directory lives as long as the tRun, so a test can read what the run left there, or start
  // the program again.
  tTempDir Dir;
  tRunResult Result;
  // An empty ctl with writeCtl true gives an empty VNT.CTL; only writeCtl false leaves the file
  // out, and ctl is then ignored.
  tRun(const std::string& ctl, const char* program = VNT32_PROGRAM, bool writeCtl = true,
       const tRunOptions& options = {}) {
    Dir.Write("VNT.TPL", "");  // the template phase stops with 14 without one
    Dir.MakeDir("out");        // the outbound of Minimal
    if (writeCtl) Dir.Write("VNT.CTL", ctl);
    Result = RunInstalled(InstallProgram(program, Dir.Path()), options);
  }
};

// Each of the three lines ends in CR LF, so a test can put its own lines before or after them.
// With a FILE area the run needs neither FROMADDRESS nor TOADDRESS.
const std::string Minimal = "BSO out\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\n";
}  // namespace

TEST(Run, NoConfigurationFile) {
  tRun run("", VNT32_PROGRAM, false);
  EXPECT_EQ(run.Result.ExitCode, 10);
  // Standard error is no terminal: the BELs are left out.
  EXPECT_EQ(Masked(run.Result.Stdout), Banner32 + Memory);
  EXPECT_EQ(run.Result.Stderr, Warn + "Can't found configuration file " + run.Dir / "VNT.CTL" +
                                   " or " + VNT_SYSCONFDIR + "/vantor/VNT.CTL\n");
  EXPECT_FALSE(access((run.Dir / "VNT.LOG").c_str(), F_OK) == 0);
}

TEST(Run, MissingRequiredSettingsInOrder) {
  // The NETMAIL area makes the two addresses required. All four gaps are told in one run, under
  // one exit code, and LOGFILE is given to show that no log is opened before this check.
  tRun run("LOGFILE x.log\r\nAREAPATH NETMAIL net\r\n");
  EXPECT_EQ(run.Result.ExitCode, 23);
  EXPECT_EQ(Masked(run.Result.Stdout), Banner32 + Memory);
  EXPECT_EQ(run.Result.Stderr, Warn + "No define params of alias FROMADDRESS\n" + Warn +
                                   "No define params of alias TOADDRESS\n" + Warn +
                                   "No define params of alias DEFZONE\n" + Warn +
                                   "No define params of alias BSO\n");
  EXPECT_FALSE(access((run.Dir / "x.log").c_str(), F_OK) == 0);
}

TEST(Run, FatalValues) {
  // Last is the whole of standard error, so the first bad value must stop the run. The third case
  // has a good AREAPATH after the bad one and still fails; the fourth lacks DEFZONE and BSO, yet
  // ends with 22, not 23.
  const struct { std::string Ctl; int Code; std::string Last; } cases[] = {
      {Minimal + "FROMADDRESS 2:5020/1\r\n", 21, "Invalid param of alias FROMADDRESS"},
      {"TOADDRESS bad\r\n" + Minimal, 21, "Invalid param of alias TOADDRESS"},
      {"AREAPATH PKT /tmp\r\n" + Minimal, 22, "Invalid param of alias AREAPATH"},
      {"AREAPATH MSG \"/tmp\r\n", 22, "Invalid param of alias AREAPATH"},
  };
  for (const auto& c : cases) {
    tRun run(c.Ctl);
    EXPECT_EQ(run.Result.ExitCode, c.Code) << c.Ctl;
    EXPECT_EQ(Masked(run.Result.Stdout), Banner32 + Memory) << c.Ctl;
    EXPECT_EQ(run.Result.Stderr, Warn + c.Last + "\n") << c.Ctl;
  }
}

TEST(Run, UnknownKeywordReportedAndRunGoesOn) {
  tRun run(Minimal + "\r\nFOO bar\r\nLOGSTATE REWRITE\r\n");
  EXPECT_EQ(run.Result.ExitCode, 0);
  EXPECT_EQ(Masked(run.Result.Stdout),
            Banner32 + Memory + " \u25A0 Invalid alias name in string number: 5\n");
  EXPECT_EQ(run.Result.Stderr, Warn + "FOO bar\n");
  const std::string log = run.Dir.Read("VNT.LOG");
  EXPECT_EQ(log.substr(0, 2), "\n2");
  EXPECT_NE(log.find("Available free memory"), std::string::npos);
  // The log file closes with the rule and an empty line; the log on the console ends right after
  // the rule.
  EXPECT_EQ(log.substr(log.size() - Rule.size() - 2), Rule + "\n\n");
}

TEST(Run, ConsoleLogBetweenBannerAndClosingRule) {
  tRunOptions frozen;
  frozen.FakeTime = "2026-12-20 12:34:56";
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");
  // LOGSTATE CONSOLE wins over LOGFILE: the log goes to standard output and never.log must not
  // appear.
  tRun run(Minimal + "LOGSTATE CONSOLE\r\nLOGFILE never.log\r\n", VNT32_PROGRAM, true, frozen);
  EXPECT_EQ(run.Result.ExitCode, 0);
  const std::string out = Masked(run.Result.Stdout);
  const std::string head = Banner32 + Memory +
                           "20.12.26 12:34:56 Vantor  V 2.11 (full 32 bits / 64 bits comp)\n" +
                           Rule + "\n12:34:56 Available free memory N bytes\n";
  EXPECT_EQ(out.substr(0, head.size()), head);
  EXPECT_EQ(out.substr(out.size() - Rule.size() - 1), Rule + "\n");
  EXPECT_FALSE(access((run.Dir / "never.log").c_str(), F_OK) == 0);
}

TEST(Run, LogOnMissingDirectoryRunGoesOn) {
  // The program does not make the missing directory. It reports on without a log, and the exit
  // code 31 tells of it.
  tRun run(Minimal + "LOGFILE nodir/VNT.LOG\r\n");
  EXPECT_EQ(run.Result.ExitCode, 31);
  EXPECT_EQ(Masked(run.Result.Stdout), Banner32 + Memory);
  EXPECT_EQ(run.Result.Stderr, Warn + "Can't create Log-file: " + run.Dir / "nodir/VNT.LOG" +
                                   ": No such file or directory\n" + Warn + "Log is desabled\n");
}

TEST(Run, Os2ProgramBanner) {
  tRun run("", VNT2_PROGRAM, false);
  EXPECT_EQ(run.Result.ExitCode, 10);
  EXPECT_EQ(Masked(run.Result.Stdout).substr(0, Banner2.size()), Banner2);
}

TEST(Run, ConfigurationBesideTheProgramInAnyLetterCase) {
  // The file beside the program counts, whatever the name's letter case.
  tRun run("", VNT32_PROGRAM, false);
  // The constructor has already installed the program and run it once without a configuration;
  // only the second run finds this file.
  run.Dir.Write("vnt.ctl", Minimal + "LOGSTATE REWRITE\r\n");
  const tRunResult again = RunInstalled(run.Dir / "vnt32");
  EXPECT_EQ(again.ExitCode, 0);
}

TEST(Run, BadConfigurationInput) {
  std::string garbage;
  uint32_t seed = 7;
  for (int i = 0; i < 300000; ++i) {
    // The fixed seed gives the same bytes in every test run, as unsigned arithmetic wraps at 32
    // bits. The first step gives 1025555898, whose top byte is 61, '='. The top byte is used
    // because the low bits of such a generator repeat soon.
    seed = seed * 1664525 + 1013904223;
    garbage += static_cast<char>(seed >> 24);
  }
  std::string million;
  // "; line" with CR LF is 8 bytes, a million times.
  million.reserve(8000000);
  for (int i = 0; i < 1000000; ++i) million += "; line\r\n";
  const std::string inputs[] = {garbage, std::string(5000, '\0') + Minimal,
                                std::string(100000, 'x') + "\r\n" + Minimal, million + Minimal,
                                "\x1a"};
  for (const std::string& input : inputs) {
    tRun run(input);
    const int code = run.Result.ExitCode;
    // Which code comes depends on what the input happens to spell; a crash or a hang-up by signal
    // would give none of these.
    EXPECT_TRUE(code == 0 || code == 21 || code == 22 || code == 23) << code;
    EXPECT_EQ(Masked(run.Result.Stdout).substr(0, Banner32.size()), Banner32);
  }
}
