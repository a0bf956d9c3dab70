// The Debian package's maintainer scripts, run on a scratch root as dpkg
// runs them for one (DPKG_ROOT): the log directory is given to ftn only
// when it is a real directory, and purge removes it, never what a link in
// its place leads to.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;

namespace {

const std::string DebianDir = std::string(VNT_SOURCE_DIR) + "/debian/";

// A root with an ftn user as the sysusers.d file makes it.
void MakeRoot(const tTempDir& dir) {
  dir.Write("root/etc/passwd",
            "root:x:0:0:root:/root:/bin/sh\nftn:x:64000:64000:Fidonet:/var/spool/ftn:/usr/sbin/nologin\n");
  dir.Write("root/etc/group", "root:x:0:\nftn:x:64000:\n");
  dir.Write("root/var/lib/dpkg/statoverride", "");
}

int RunScript(const tTempDir& dir, const std::string& script, const std::string& argument) {
  const std::string command = "DPKG_ROOT='" + dir / "root" + "' DPKG_ADMINDIR='" +
                              dir / "root/var/lib/dpkg" + "' sh '" + DebianDir + script +
                              "' " + argument + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Owner(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return "missing";
  return std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid);
}

// Changing an owner to another user needs root; CI runs as root.
#define REQUIRE_ROOT()                                                     \
  do {                                                                     \
    if (geteuid() != 0) {                                                  \
      if (UnderCi()) FAIL() << "the package scripts' tests run as root";   \
      GTEST_SKIP() << "needs root";                                        \
    }                                                                      \
  } while (0)

}  // namespace

TEST(PackageScripts, PostinstGivesARealLogDirectoryToFtn) {
  REQUIRE_ROOT();
  tTempDir dir;
  MakeRoot(dir);
  dir.MakeDir("root/var/log/vantor");
  ASSERT_EQ(chown((dir / "root/var/log/vantor").c_str(), 0, 0), 0);
  EXPECT_EQ(RunScript(dir, "vantor.postinst", "configure"), 0);
  EXPECT_EQ(Owner(dir / "root/var/log/vantor"), "64000:64000");
}

TEST(PackageScripts, PostinstLeavesWhatALinkAtTheLogDirectoryLeadsTo) {
  REQUIRE_ROOT();
  tTempDir dir;
  MakeRoot(dir);
  dir.MakeDir("elsewhere");
  ASSERT_EQ(chown((dir / "elsewhere").c_str(), 0, 0), 0);
  dir.MakeDir("root/var/log");
  fs::create_directory_symlink(dir / "elsewhere", dir / "root/var/log/vantor");
  EXPECT_EQ(RunScript(dir, "vantor.postinst", "configure"), 0);
  EXPECT_EQ(Owner(dir / "elsewhere"), "0:0");
  EXPECT_TRUE(fs::is_symlink(dir / "root/var/log/vantor"));
  EXPECT_EQ(Owner(dir / "root/var/log/vantor"), "0:0") << "the link itself";
}

TEST(PackageScripts, PurgeRemovesTheLogDirectoryButNotALinksTarget) {
  tTempDir dir;
  dir.Write("root/var/log/vantor/vnt.log", "a line\n");
  dir.Write("root/var/log/vantor/vnt.log.1.gz", "old\n");
  EXPECT_EQ(RunScript(dir, "vantor.postrm", "remove"), 0);
  EXPECT_TRUE(fs::exists(dir / "root/var/log/vantor/vnt.log")) << "remove keeps the logs";
  EXPECT_EQ(RunScript(dir, "vantor.postrm", "purge"), 0);
  EXPECT_FALSE(fs::exists(dir / "root/var/log/vantor"));

  dir.Write("elsewhere/kept", "x\n");
  fs::create_directory_symlink(dir / "elsewhere", dir / "root/var/log/vantor");
  EXPECT_EQ(RunScript(dir, "vantor.postrm", "purge"), 0);
  EXPECT_FALSE(fs::is_symlink(dir / "root/var/log/vantor"));
  EXPECT_TRUE(fs::exists(dir / "elsewhere/kept"));
}
