// The installation's configuration, SYSCONFDIR/vantor/VNT.CTL: read when no
// -c is given and there is no VNT.CTL beside the program, as if -c named
// it. Each run sees a SYSCONFDIR of its own: an empty file system mounted
// over it in a mount namespace of the run's, so the machine's is never
// touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

const std::string Warn = "   \u25BA ";
const std::string SysConfDir = VNT_SYSCONFDIR;
const std::string Installed = SysConfDir + "/vantor/VNT.CTL";

// Runs the program in dir, as the unprivileged user, with ctl (empty: none)
// as the installation's VNT.CTL of the given mode, an outbound "out" and a
// template VNT.TPL beside it.
tRunResult RunWithInstalled(const tTempDir& dir, const std::string& ctl, const char* mode,
                            const std::vector<std::string>& arguments = {}) {
  if (!ctl.empty()) dir.Write("installed.ctl", ctl);
  const std::string id = std::to_string(UnprivilegedUid());
  tRunOptions options;
  options.Arguments = {"--mount", "--propagation", "private", "sh", "-ec",
                       "mount -t tmpfs vnt \"$1\"; mkdir -p \"$1/vantor/out\";"
                       "printf 'Queue\\r\\n' > \"$1/vantor/VNT.TPL\";"
                       "if [ -n \"$2\" ]; then cp \"$2\" \"$1/vantor/VNT.CTL\"; chmod \"$3\" \"$1/vantor/VNT.CTL\"; fi;"
                       "shift 3; exec \"$@\"",
                       "sh", SysConfDir, ctl.empty() ? "" : dir / "installed.ctl", mode,
                       SetprivProgram(), "--reuid=" + id, "--regid=" + id, "--clear-groups", "--",
                       InstallProgram(VNT32_PROGRAM, dir.Path())};
  options.Arguments.insert(options.Arguments.end(), arguments.begin(), arguments.end());
  return RunInstalled("/usr/bin/unshare", options);
}

}  // namespace

TEST(InstalledConfiguration, ReadWhenNoneIsBesideTheProgram) {
  VNT_REQUIRE_TOOL(geteuid() == 0, "root (a mount namespace of the run's own)");
  VNT_REQUIRE_TOOL(!SetprivProgram().empty(), "util-linux (setpriv)");
  ASSERT_TRUE(std::filesystem::is_directory(SysConfDir)) << SysConfDir;
  tTempDir dir;
  GiveToUnprivileged(dir.Path());
  // Relative paths are taken from the installation's directory: its
  // outbound and template; the report and the log go to the test's.
  const std::string ctl = "BSO out\r\nDEFZONE 2\r\nAREAPATH FILE " + dir / "report.txt" +
                          "\r\nLOGFILE " + dir / "vnt.log" + "\r\n";
  tRunResult run = RunWithInstalled(dir, ctl, "644");
  EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(run.Stderr, "");
  EXPECT_EQ(dir.Read("report.txt"), "Queue\r\n");
  EXPECT_NE(dir.Read("vnt.log").find(" Complete!\n"), std::string::npos);

  // No file at either place: both named.
  run = RunWithInstalled(dir, "", "644");
  EXPECT_EQ(run.ExitCode, 10);
  EXPECT_EQ(run.Stderr, Warn + "Can't found configuration file " + dir / "VNT.CTL" + " or " +
                            Installed + "\n");

  // One that cannot be read: its name and the system's reason.
  run = RunWithInstalled(dir, ctl, "600");
  EXPECT_EQ(run.ExitCode, 10);
  EXPECT_EQ(run.Stderr, Warn + "Can't found configuration file " + Installed + ": Permission denied\n");

  // -c names the file: the installation's is never looked at.
  run = RunWithInstalled(dir, ctl, "644", {"-c", "missing.ctl"});
  EXPECT_EQ(run.ExitCode, 10);
  EXPECT_EQ(run.Stderr, Warn + "Can't found configuration file missing.ctl\n");

  // The file beside the program comes first, also when it cannot be read.
  dir.Write("VNT.CTL", ctl);
  chmod((dir / "VNT.CTL").c_str(), 0600);
  run = RunWithInstalled(dir, ctl, "644");
  EXPECT_EQ(run.ExitCode, 10);
  EXPECT_EQ(run.Stderr, Warn + "Can't found configuration file " + dir / "VNT.CTL" +
                            ": Permission denied\n");
  chmod((dir / "VNT.CTL").c_str(), 0644);
  dir.Write("VNT.CTL", "BSO " + dir.Path() + "\r\nDEFZONE 2\r\nAREAPATH FILE beside.txt\r\n");
  dir.Write("VNT.TPL", "Beside\r\n");
  GiveToUnprivileged(dir.Path());
  run = RunWithInstalled(dir, ctl, "644");
  EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(dir.Read("beside.txt"), "Beside\r\n");
}
