// A root run against a log and a report directory that belong to a service
// user (as a package gives /var/log/vantor to its user): links that user
// plants there lead nowhere, links that root made are followed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "e2e/command_line_support.h"

using namespace command_line_test;

namespace {

// Runs a shell command as nobody; its exit status.
int AsNobody(const std::string& command) {
  const std::string line = SetprivProgram() +
                           " --reuid=nobody --regid=nogroup --clear-groups sh -c '" + command + "'";
  return std::system(line.c_str());
}

bool IsLink(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

uid_t OwnerOf(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 ? info.st_uid : 0;
}

// A node whose log and report go into directories of nobody's, beside a
// file that only root may read.
struct tServiceNode {
  tTempDir Dir;
  std::string Installed;
  explicit tServiceNode(const char* logState) {
    chmod(Dir.Path().c_str(), 0755);
    Dir.MakeDir("out");
    Dir.MakeDir("log");
    Dir.MakeDir("reports");
    for (const char* dir : {"log", "reports"}) {
      EXPECT_EQ(chown((Dir / dir).c_str(), 65534, 65534), 0);
      chmod((Dir / dir).c_str(), 0755);
    }
    Dir.Write("secret", "root only\n");
    chmod((Dir / "secret").c_str(), 0600);
    Dir.Write("VNT.CTL", "BSO out\r\nDEFZONE 2\r\nFROMADDRESS 2:5020/1.0\r\n"
                         "AREAPATH FILE reports/queue.txt\r\nLOGFILE log/VNT.LOG\r\nLOGSTATE " +
                             std::string(logState) + "\r\n");
    Dir.Write("VNT.TPL", "Queue of the node\r\nnothing waiting\r\n");
    Installed = InstallProgram(VNT32_PROGRAM, Dir.Path());
  }
};

}  // namespace

TEST(PlantedLinks, LinksOfTheServiceUserAreNotFollowedByARootRun) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, as CI runs the tests";
  VNT_REQUIRE_TOOL(!SetprivProgram().empty(), "util-linux (setpriv)");
  for (const char* state : {"APPEND", "REWRITE"}) {
    SCOPED_TRACE(state);
    tServiceNode node(state);
    const std::string secret = node.Dir / "secret";
    ASSERT_EQ(AsNobody("ln -s " + secret + " " + node.Dir / "log/VNT.LOG"), 0);
    ASSERT_EQ(AsNobody("ln -s " + secret + " " + node.Dir / "reports/queue.txt"), 0);
    ASSERT_EQ(OwnerOf(node.Dir / "log/VNT.LOG"), 65534u);

    const tRunResult run = RunInstalled(node.Installed);
    EXPECT_EQ(run.ExitCode, 30) << run.Stdout << run.Stderr;
    EXPECT_EQ(node.Dir.Read("secret"), "root only\n");
    EXPECT_TRUE(IsLink(node.Dir / "log/VNT.LOG"));
    EXPECT_TRUE(IsLink(node.Dir / "reports/queue.txt"));
    const std::string console = run.Stdout + run.Stderr;
    EXPECT_NE(console.find("Can't create Log-file"), std::string::npos) << console;
    EXPECT_NE(console.find("Can't create report file " + node.Dir / "reports/queue.txt"),
              std::string::npos)
        << console;
  }
}

// The same links made by root are the sysop's own: followed.
TEST(PlantedLinks, LinksOfRootInTheServiceDirectoriesAreFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, as CI runs the tests";
  tServiceNode node("APPEND");
  node.Dir.Write("kept.log", "");
  node.Dir.Write("queue.txt", "old");
  ASSERT_EQ(symlink((node.Dir / "kept.log").c_str(), (node.Dir / "log/VNT.LOG").c_str()), 0);
  ASSERT_EQ(symlink((node.Dir / "queue.txt").c_str(), (node.Dir / "reports/queue.txt").c_str()), 0);
  const tRunResult run = RunInstalled(node.Installed);
  EXPECT_EQ(run.ExitCode, 0) << run.Stdout << run.Stderr;
  EXPECT_EQ(node.Dir.Read("queue.txt"), Report);
  EXPECT_NE(node.Dir.Read("kept.log").find("Complete!"), std::string::npos);
  EXPECT_TRUE(IsLink(node.Dir / "log/VNT.LOG"));
}
