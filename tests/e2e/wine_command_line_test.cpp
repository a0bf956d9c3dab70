// The Windows program's command line under wine.
#include <gtest/gtest.h>

#include "e2e/command_line_support.h"
#include "e2e/wine_support.h"

using namespace command_line_test;

// Runs the Windows program under wine with given arguments and compares the exit code, both output
// streams and the directory's contents before and after. The first test covers help, version and a
// refused option; the second a dry run with a named configuration file. In both, the node's
// directory must end as it began, apart from the program itself.
TEST(WineCommandLine, HelpVersionAndRefusal) {
  VNT_REQUIRE_WIN32_PROGRAM();
  const struct { std::vector<std::string> Args; int Code; std::string Out, Err; } cases[] = {
      {{"/?"}, 0, "Usage: vnt32 [-n] [-c FILE]\r\n", ""},
      {{"--help"}, 0, "Usage: vnt32 [-n] [-c FILE]\r\n", ""},
      {{"-V"}, 0, "Vantor (WinNT)  V 2.11 (full 32 bits / 64 bits comp)\r\n", ""},
      {{"-q"}, 64, "", "vnt32: unknown option -q\r\nUsage: vnt32 [-n] [-c FILE]\r\n"},
  };
  for (const auto& c : cases) {
    tNode node;
    const auto before = Snapshot(node.Dir.Path());
    tRunOptions options;
    options.Arguments = c.Args;
    const tRunResult run = RunWin32Program(node.Dir.Path(), options);
    EXPECT_EQ(run.ExitCode, c.Code) << c.Args[0];
    // Only the start of each stream is compared, so more text may follow the usage line; an empty
    // expectation matches anything here, hence the separate check of Stdout below.
    EXPECT_EQ(run.Stdout.substr(0, c.Out.size()), c.Out) << c.Args[0];
    EXPECT_EQ(run.Stderr.substr(0, c.Err.size()), c.Err) << c.Args[0];
    if (c.Out.empty()) {
      EXPECT_EQ(run.Stdout, "");
    }
    auto after = Snapshot(node.Dir.Path());
    after.erase("vnt32.exe");
    EXPECT_EQ(after, before) << c.Args[0];
  }
}

TEST(WineCommandLine, DryRunAndConfigurationFile) {
  VNT_REQUIRE_WIN32_PROGRAM();
  tNode node("NETMAIL netmail");
  node.Dir.MakeDir("netmail");
  node.Dir.MakeDir("etc");
  // Control file, template and outbound move together, so the run has to find the last two in etc,
  // not beside the program.
  fs::rename(node.Dir / "VNT.CTL", node.Dir / "etc/node.ctl");
  fs::rename(node.Dir / "VNT.TPL", node.Dir / "etc/VNT.TPL");
  fs::rename(node.Dir / "out", node.Dir / "etc/out");
  const auto before = Snapshot(node.Dir.Path());
  tRunOptions options;
  options.Arguments = {"-n", "-c", WinePath(node.Dir / "etc/node.ctl")};
  const tRunResult run = RunWin32Program(node.Dir.Path(), options);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Stdout, Report);
  EXPECT_EQ(run.Stderr.substr(0, WindowsBanner.size()), WindowsBanner);
  EXPECT_NE(run.Stderr.find("Complete!\r\n"), std::string::npos);
  auto after = Snapshot(node.Dir.Path());
  after.erase("vnt32.exe");
  EXPECT_EQ(after, before);
}

