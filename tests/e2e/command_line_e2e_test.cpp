// The built programs started with arguments: help, version, a configuration
// file of the sysop's choice, a dry run, and command lines that are refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "e2e/command_line_support.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;

using namespace command_line_test;

// Each argument gets a fresh node, and the snapshot follows the install, so the program's own copy
// belongs to the state that must stay the same.
TEST(CommandLineRun, HelpAndVersionDeliverNothing) {
  for (const tProgram& program : Programs) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-h"}, {"--help"}, {"-V"}, {"--version"}}) {
      tNode node;
      const std::string installed = InstallProgram(program.Path, node.Dir.Path());
      const auto before = Snapshot(node.Dir.Path());
      const tRunResult run = RunWith(installed, args);
      const std::string what = program.Name + " " + args[0];
      EXPECT_EQ(run.ExitCode, 0) << what;
      EXPECT_EQ(run.Stderr, "") << what;
      // "--version" has only a small v, so the search for 'V' finds -V alone and the long form
      // needs its own test. The version line is compared whole, the help only by its opening usage
      // lines.
      if (args[0].find('V') != std::string::npos || args[0] == "--version")
        EXPECT_EQ(run.Stdout, "Vantor " + program.Tag + "  V 2.11 (full 32 bits / 64 bits comp)\n")
            << what;
      else
        EXPECT_EQ(run.Stdout.substr(0, Usage(program.Name).size()), Usage(program.Name)) << what;
      // The snapshot holds modification times as well as sizes and hashes, so a file rewritten
      // with the same bytes would still show.
      EXPECT_EQ(Snapshot(node.Dir.Path()), before) << what;
    }
  }
}

TEST(CommandLineRun, RefusedCommandLinesExit64AndTouchNothing) {
  // The pairs pin down precedence: -x is refused although --help follows it, and a stray foo is
  // refused even after -V or -h, which succeed on their own.
  const struct { std::vector<std::string> Args; std::string Problem; } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-c"}, "option -c needs a file name"},
      {{"-n", "--config"}, "option --config needs a file name"},
      {{"report.txt"}, "unexpected argument report.txt"},
      {{"/?"}, "unexpected argument /?"},
      {{"-x", "--help"}, "unknown option -x"},
      {{"-V", "foo"}, "unexpected argument foo"},
      {{"-h", "foo"}, "unexpected argument foo"},
  };
  for (const tProgram& program : Programs) {
    for (const auto& c : cases) {
      tNode node;
      // With an old report and log in place, the snapshot also catches a run that truncates or
      // appends to them before refusing its arguments.
      node.Dir.Write("report.txt", "the old report\r\n");
      node.Dir.Write("VNT.LOG", "the old log\r\n");
      const std::string installed = InstallProgram(program.Path, node.Dir.Path());
      const auto before = Snapshot(node.Dir.Path());
      const tRunResult run = RunWith(installed, c.Args);
      EXPECT_EQ(run.ExitCode, 64) << c.Problem;
      EXPECT_EQ(run.Stdout, "") << c.Problem;
      // The problem comes first, then the usage: "vnt32: unknown option --bogus", then "Usage:
      // vnt32 [-n] [-c FILE]". Only this head is compared, so more text may follow it.
      const std::string head = program.Name + ": " + c.Problem + "\n" + Usage(program.Name);
      EXPECT_EQ(run.Stderr.substr(0, head.size()), head);
      EXPECT_EQ(Snapshot(node.Dir.Path()), before) << c.Problem;
    }
  }
}

TEST(CommandLineRun, ConfigurationFileTakesRelativePathsFromItsDirectory) {
  // The program in bin/, its configuration in etc/, started from the top:
  // the outbound, template, report and log named relatively are etc/'s.
  tNode node;
  node.Dir.MakeDir("bin");
  node.Dir.MakeDir("etc");
  // Moved, not copied: the top directory keeps no configuration, template or outbound that a
  // wrongly resolved path could find.
  fs::rename(node.Dir / "VNT.CTL", node.Dir / "etc/node.ctl");
  fs::rename(node.Dir / "VNT.TPL", node.Dir / "etc/VNT.TPL");
  fs::rename(node.Dir / "out", node.Dir / "etc/out");
  const std::string installed = InstallProgram(VNT32_PROGRAM, node.Dir / "bin");
  for (const std::string& config : {node.Dir / "etc/node.ctl", std::string("etc/node.ctl")}) {
    for (const char* option : {"-c", "--config"}) {
      // The log is in APPEND state, so a "Complete!" left by the previous pass would satisfy the
      // check below; the old report would likewise hide a run that wrote none.
      fs::remove(node.Dir / "etc/report.txt");
      fs::remove(node.Dir / "etc/VNT.LOG");
      tRunOptions options;
      options.Arguments = {option, config};
      // The relative "etc/node.ctl" is found from here, while the paths inside that file must
      // still resolve against etc/.
      options.WorkingDirectory = node.Dir.Path();
      const tRunResult run = RunInstalled(installed, options);
      EXPECT_EQ(run.ExitCode, 0) << config;
      EXPECT_EQ(run.Stdout.substr(0, Banner32.size()), Banner32) << config;
      EXPECT_EQ(node.Dir.Read("etc/report.txt"), Report) << config;
      EXPECT_NE(node.Dir.Read("etc/VNT.LOG").find("Complete!"), std::string::npos) << config;
      EXPECT_EQ(fs::directory_iterator(node.Dir / "bin")->path().filename(), "vnt32");
    }
  }
  // Checked once after the four passes: nothing in the loop removes files from the top directory,
  // so a stray one from an earlier pass would still be there.
  EXPECT_FALSE(fs::exists(node.Dir / "VNT.LOG"));
  EXPECT_FALSE(fs::exists(node.Dir / "report.txt"));

  // A file that is not there is named as the command line gave it, on
  // standard error; the installation's file is not looked for.
  tRunOptions missing;
  missing.Arguments = {"-c", node.Dir / "etc/other.ctl"};
  const tRunResult run = RunInstalled(installed, missing);
  EXPECT_EQ(run.ExitCode, 10);
  EXPECT_EQ(run.Stderr, "   \u25BA Can't found configuration file " + node.Dir / "etc/other.ctl" + "\n");
  // A path with a trailing slash that does not exist gets the plain message, without the reason
  // given for an existing directory.
  missing.Arguments = {"-c", "/nonexistent/"};
  const tRunResult directory = RunInstalled(installed, missing);
  EXPECT_EQ(directory.ExitCode, 10);
  EXPECT_EQ(directory.Stderr, "   \u25BA Can't found configuration file /nonexistent/\n");
}

TEST(CommandLineRun, DryRunPrintsTheReportAndWritesNoFile) {
  // The same report as the plain file would hold, whatever the kind; the
  // banner and the log on standard error.
  for (const tProgram& program : Programs) {
    // The last area lies in a directory that does not exist; exit code 0 there shows that a dry
    // run does not depend on its target.
    for (const char* area : {"FILE report.txt", "NETMAIL netmail", "MSG echo",
                             "PKT out NETMAIL", "FILE /nonexistent/report.txt"}) {
      for (const char* option : {"-n", "--dry-run"}) {
        tNode node(area);
        node.Dir.MakeDir("netmail");
        node.Dir.MakeDir("echo");
        // Written before the snapshot, since it changes VNT.CTL. The node has no log yet, so one
        // created by the run would appear as a new entry.
        node.Dir.Write("VNT.CTL", node.Dir.Read("VNT.CTL") + "LOGSTATE REWRITE\r\n"
                                                             "LOGFORMAT DETAIL\r\n");
        const std::string installed = InstallProgram(program.Path, node.Dir.Path());
        const auto before = Snapshot(node.Dir.Path());
        const tRunResult run = RunWith(installed, {option});
        const std::string what = program.Name + " " + area + " " + option;
        EXPECT_EQ(run.ExitCode, 0) << what;
        // Compared whole, so a single banner or log line on standard output would fail the test.
        EXPECT_EQ(run.Stdout, Report) << what;
        EXPECT_EQ(run.Stderr.substr(0, 8), " Vantor ") << what;
        EXPECT_NE(run.Stderr.find("Write report to disk\n"), std::string::npos) << what;
        EXPECT_NE(run.Stderr.find("Complete!\n"), std::string::npos) << what;
        EXPECT_EQ(Snapshot(node.Dir.Path()), before) << what;
      }
    }
  }
}

// The plain run goes first because it makes the report.txt that the dry run's output is measured
// against.
TEST(CommandLineRun, DryRunReportEqualsThePlainFile) {
  tNode node;
  const std::string installed = InstallProgram(VNT32_PROGRAM, node.Dir.Path());
  EXPECT_EQ(RunWith(installed, {}).ExitCode, 0);
  const tRunResult dry = RunWith(installed, {"-n", "-c", node.Dir / "VNT.CTL"});
  EXPECT_EQ(dry.ExitCode, 0);
  EXPECT_EQ(dry.Stdout, node.Dir.Read("report.txt"));
}

// Like any delivery that fails, it ends the run with exit code 30.
TEST(CommandLineRun, DryRunThatCannotWriteItsReportSaysSo) {
  tNode node;
  const std::string installed = InstallProgram(VNT32_PROGRAM, node.Dir.Path());
  const auto before = Snapshot(node.Dir.Path());
  // The suffix goes on the directory's own path, which puts the file beside the node, out of the
  // snapshot's reach.
  const std::string errors = node.Dir.Path() + ".err";
  // Writes to /dev/full fail for lack of space. A report this short can sit in an output buffer,
  // so the failure may first show when that is flushed.
  const std::string command = "'" + installed + "' -n > /dev/full 2> '" + errors + "'";
  const int status = std::system(command.c_str());
  // WEXITSTATUS means something only after a normal exit. The shell passes on the program's code,
  // and its own 126 or 127 for a failed start cannot pass for 30.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 30);
  std::ifstream in(errors, std::ios::binary);
  const std::string console{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  fs::remove(errors);
  EXPECT_NE(console.find(" \u25BA Can't write report to standard output\n"), std::string::npos)
      << console;
  // The failed delivery does not cut the run short: the closing log line still comes, and the exit
  // code carries the failure.
  EXPECT_NE(console.find("Complete!"), std::string::npos);
  EXPECT_EQ(Snapshot(node.Dir.Path()), before);
}
