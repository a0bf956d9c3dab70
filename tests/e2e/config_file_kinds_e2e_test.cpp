// What -c may name: a regular file, also through a link, whose directory
// the relative paths are taken from; a stream, a FIFO, a device or a
// directory ends the run with exit code 10 and says why, writing nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "e2e/command_line_support.h"
#include "support/files.h"
#include "support/test_devices.h"

using namespace command_line_test;

namespace {

struct tShellRun {
  int ExitCode = -1;
  std::string Output;  // both streams
};

// The program (a quoted name, after what comes before it on the command
// line) started by sh, so that its standard input can be redirected.
tShellRun RunShell(const std::string& installed, const std::string& arguments, const std::string& dir) {
  const std::string output = dir + "/run.out";
  const std::string command = "cd '" + dir + "' && " + installed + " " + arguments + " > '" + output +
                              "' 2>&1";
  tShellRun run;
  const int status = std::system(command.c_str());
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Output = ReadAll(output);
  std::filesystem::remove(output);
  return run;
}

}  // namespace

TEST(ConfigFileKinds, OnlyARegularFileIsTaken) {
  tNode node;
  node.Dir.MakeDir("bin");
  node.Dir.MakeDir("etc");
  ASSERT_EQ(mkfifo((node.Dir / "etc/node.fifo").c_str(), 0600), 0);
  tTestTerminal terminal;
  ASSERT_TRUE(terminal.Ok());
  const std::string installed = InstallProgram(VNT32_PROGRAM, node.Dir / "bin");
  struct tCase {
    std::string Arguments, Named, Why;
  };
  const tCase cases[] = {
      {"-c /dev/stdin < VNT.CTL", "/dev/stdin", "not a regular file"},
      {"-c /dev/stdin 0< VNT.CTL -n", "/dev/stdin", "not a regular file"},
      {"-c etc/node.fifo", "etc/node.fifo", "not a regular file"},
      {"-c " + terminal.Path(), terminal.Path(), "not a regular file"},
      {"-c etc", "etc", "a directory"},
      {"-c etc/", "etc/", "a directory"},
  };
  const auto before = Snapshot(node.Dir.Path());
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Arguments);
    const tShellRun run = RunShell("'" + installed + "'", c.Arguments, node.Dir.Path());
    EXPECT_EQ(run.ExitCode, 10) << run.Output;
    EXPECT_NE(run.Output.find("Can't found configuration file " + c.Named + ": " + c.Why),
              std::string::npos)
        << run.Output;
    EXPECT_EQ(Snapshot(node.Dir.Path()), before);
    EXPECT_FALSE(std::filesystem::exists("/dev/VNT.LOG"));
  }
  // Through a pipe as well.
  const tShellRun piped = RunShell("cat VNT.CTL | ", "'" + installed + "' -c /dev/stdin", node.Dir.Path());
  EXPECT_EQ(piped.ExitCode, 10) << piped.Output;
  EXPECT_NE(piped.Output.find("Can't found configuration file /dev/stdin: not a regular file"),
            std::string::npos)
      << piped.Output;
  EXPECT_EQ(Snapshot(node.Dir.Path()), before);
}

// A link to the configuration: the relative paths are the directory's of
// the file it leads to, not the link's.
TEST(ConfigFileKinds, RelativePathsComeFromTheFileALinkLeadsTo) {
  tNode node;
  node.Dir.MakeDir("bin");
  node.Dir.MakeDir("etc");
  node.Dir.MakeDir("links");
  for (const char* name : {"VNT.CTL", "VNT.TPL", "out"})
    std::filesystem::rename(node.Dir / name, node.Dir / (std::string("etc/") + name));
  ASSERT_EQ(symlink("../etc/VNT.CTL", (node.Dir / "links/node.ctl").c_str()), 0);
  const std::string installed = InstallProgram(VNT32_PROGRAM, node.Dir / "bin");
  const tShellRun run = RunShell("'" + installed + "'", "-c links/node.ctl", node.Dir.Path());
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_EQ(node.Dir.Read("etc/report.txt"), Report);
  EXPECT_NE(node.Dir.Read("etc/VNT.LOG").find("Complete!"), std::string::npos);
  EXPECT_EQ(NamesIn(node.Dir / "links"), std::vector<std::string>{"node.ctl"});
}
