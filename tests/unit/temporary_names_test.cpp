// Which names are this machine's temporary files: only the exact names the
// program makes, with this machine's part; leftovers of other machines and
// names the program never makes stay where they are.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/machine_tag.h"
#include "platform/temporary_names.h"
#include "support/files.h"
#include "support/test_platform.h"

TEST(TemporaryNames, OnlyTheExactNamesOfThisMachineAreItsOwn) {
  const std::string here = "b0123456789abcdef0123456789abcdefp4026531836";
  struct tCase {
    std::string Name;
    unsigned long Process;
  } const cases[] = {
      {TemporaryFileName(here, 4321, 7), 4321},
      {"vnt4321-0-" + here + ".tmp", 4321},
      {"vnt4294967295-4294967295-" + here + ".tmp", 4294967295ul},
      {"vnt4321-7-b0123456789abcdef0123456789abcdefp4026531837.tmp", 0},  // another namespace
      {"vnt4321-7-hother.tmp", 0},                                         // another machine
      {"vnt4321-7.tmp", 0},                                                // no machine
      {"vnt04321-7-" + here + ".tmp", 0},                                  // never made so
      {"vnt4321-07-" + here + ".tmp", 0},
      {"vnt4321-7-" + here + ".tmp.tmp", 0},
      {"vnt4321-7-" + here + ".TMP", 0},
      {"VNT4321-7-" + here + ".tmp", 0},
      {"vnt0-7-" + here + ".tmp", 0},
      {"vnt-7-" + here + ".tmp", 0},
      {"vnt4321--" + here + ".tmp", 0},
      {"vnt12345678901-7-" + here + ".tmp", 0},
      {"vnt4321-12345678901-" + here + ".tmp", 0},
      {"vnt4321-4294967296-" + here + ".tmp", 0},
      {"vnt4321-7-" + here + "x.tmp", 0},
      {"vnt4321-7-" + here, 0},
  };
  for (const tCase& c : cases) EXPECT_EQ(ProcessOfTemporaryName(c.Name, here), c.Process) << c.Name;
  EXPECT_EQ(ProcessOfTemporaryName(TemporaryFileName(UnknownMachine, 4321, 7), UnknownMachine), 0u);
  EXPECT_EQ(ProcessOfTemporaryName(TemporaryFileName("", 4321, 7), ""), 0u);
}

TEST(TemporaryNames, MachinePartsOfDifferentTextsDiffer) {
  EXPECT_EQ(MachinePartOf("node7"), "node7");
  EXPECT_EQ(MachinePartOf("Node-7.fido"), "_4eode_2d7_2efido");
  EXPECT_NE(MachinePartOf("a_41"), MachinePartOf("aA"));
  const std::string& part = PosixMachinePart();
  EXPECT_TRUE(part.rfind("b", 0) == 0 || part.rfind("h", 0) == 0) << part;
  EXPECT_EQ(part.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string::npos) << part;
}

namespace {
// A process id that no process has now.
unsigned long DeadProcess() {
  for (unsigned long pid = 3999999;; --pid)
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return pid;
}
}  // namespace

// A delivery removes the old leftovers of this machine's ended runs, and
// nothing else: not a young one, not another machine's (a network share,
// a container of its own), not a name that the program never makes.
TEST(TemporaryNames, LeftoversRemovedAreThisMachinesOnly) {
  tTestEnvironment env;
  tTempDir dir;
  const std::string& here = PosixMachinePart();
  const unsigned long dead = DeadProcess();
  const std::string id = std::to_string(dead);
  const std::string removed = TemporaryFileName(here, dead, 3);
  const std::vector<std::string> kept = {
      TemporaryFileName(here, dead, 4),                   // young
      TemporaryFileName(here, static_cast<unsigned long>(getpid()), 9),  // alive
      TemporaryFileName("hothermachine", dead, 3),
      TemporaryFileName(here + "0", dead, 3),             // another namespace
      "vnt0" + id + "-3-" + here + ".tmp",
      "vnt" + id + "-03-" + here + ".tmp",
      "vnt" + id + "-3.tmp",
      "vnt" + id + ".tmp",
  };
  const long long old = static_cast<long long>(time(nullptr)) - 120;
  for (const std::string& name : kept) {
    dir.Write(name, "left");
    if (name != kept[0]) {
      ASSERT_TRUE(SetFileTime(dir / name, old));
    }
  }
  dir.Write(removed, "killed long ago");
  ASSERT_TRUE(SetFileTime(dir / removed, old));
  tTemporary temporary = env.Host.CreateTemporary(dir.Path() + "/");
  ASSERT_TRUE(temporary.File);
  EXPECT_TRUE(temporary.File->Close());
  EXPECT_FALSE(std::filesystem::exists(dir / removed));
  for (const std::string& name : kept) EXPECT_EQ(dir.Read(name), "left") << name;
}
