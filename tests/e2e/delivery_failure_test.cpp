// The built program told a delivery it cannot make: every kind into a
// missing and into a read-only directory ends with exit code 30 and a
// warning on the console; and the names a report may be written through:
// standard output, a file in a directory that takes no new name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/host_text.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

const std::string Template = "Outbound queue\r\n@QUEUEBEGIN\r\n@NODE(L,20) @PFLAGS\r\n@END\r\n";
const std::string Report = "Outbound queue\r\n2:5020/2.0" + std::string(15, ' ') + "C \r\n";

struct tKind {
  const char* Name;
  const char* AreaPath;  // with %s for the target directory
  const char* Output;    // the file that a delivery writes there
};

const tKind Kinds[] = {
    {"File", "FILE %s/queue.txt", "queue.txt"},
    {"Netmail", "NETMAIL %s", "2.msg"},
    {"AreaMsg", "MSG %s", "2.msg"},
    {"Packet", "PKT %s MY.ECHO", "41C00000.PKT"},
};

std::string AreaPathOf(const tKind& kind, const std::string& dir) {
  std::string text = kind.AreaPath;
  return text.replace(text.find("%s"), 2, dir);
}

std::string Control(const std::string& areaPath, const std::string& extra = "") {
  return "MAINADDRESS 2:5020/1.0\r\nDEFZONE 2\r\nBSO outbound\r\nFROMADDRESS 2:5020/1.0\r\n"
         "TOADDRESS 2:5030/7.0\r\nLOGSTATE REWRITE\r\n" + extra + "AREAPATH " + areaPath + "\r\n";
}

void MakeNode(const tTempDir& dir) { dir.Write("outbound/139C0002.CUT", std::string(100, 'n')); }

// Installs the program, gives the tree to the run's user when it is an
// unprivileged run, and runs it with a frozen clock.
tRunResult RunIn(const tTempDir& dir, tRunOptions options = {}) {
  const std::string installed = InstallProgram(VNT32_PROGRAM, dir.Path());
  if (options.Unprivileged) {
    chmod(dir.Path().c_str(), 0755);
    GiveToUnprivileged(dir.Path());
  }
  options.FakeTime = "2026-12-20 12:00:00";
  return RunInstalled(installed, options);
}

#define REQUIRE_UNPRIVILEGED_RUNS()                                         \
  do {                                                                      \
    VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");               \
    if (geteuid() == 0) VNT_REQUIRE_TOOL(!SetprivProgram().empty(), "util-linux (setpriv)"); \
  } while (0)

struct tFailureCase {
  tKind Kind;
  bool ReadOnly;  // else the directory is missing
};

std::string FailureName(const testing::TestParamInfo<tFailureCase>& info) {
  return std::string(info.param.Kind.Name) + (info.param.ReadOnly ? "IntoReadOnly" : "IntoMissing");
}

void PrintTo(const tFailureCase& c, std::ostream* out) {
  *out << c.Kind.Name << (c.ReadOnly ? " into a read-only directory" : " into a missing one");
}

class FailedDelivery : public testing::TestWithParam<tFailureCase> {};

}  // namespace

// Run by a user who may not write the directory: as root, the tests run
// the program as nobody, since root writes through permission bits.
TEST_P(FailedDelivery, EndsWithExitCode30AndAWarning) {
  REQUIRE_UNPRIVILEGED_RUNS();
  const tFailureCase& c = GetParam();
  tTempDir dir;
  const std::string target = dir / "target";
  dir.Write("VNT.CTL", Control(AreaPathOf(c.Kind, target)));
  dir.Write("VNT.TPL", Template);
  MakeNode(dir);
  if (c.ReadOnly) {
    dir.MakeDir("target");
    chmod(target.c_str(), 0555);
  }
  tRunOptions options;
  options.Unprivileged = true;
  const tRunResult result = RunIn(dir, options);

  const std::string name = target + "/" + c.Kind.Output;
  EXPECT_EQ(result.ExitCode, 30) << result.Stdout;
  EXPECT_EQ(result.Stderr, "   \u25BA Can't create report file " + name + "\n") << result.Stderr;
  const std::string log = dir.Read("VNT.LOG");
  EXPECT_NE(log.find("12:00:00 \u25BA Can't create report file " + name + "\n12:00:00 Complete!\n"
                     + HostText(std::string(77, '\xC4')) + "\n\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(std::filesystem::exists(target), c.ReadOnly);
  if (c.ReadOnly) {
    EXPECT_TRUE(std::filesystem::is_empty(target));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FailedDelivery,
                         testing::Values(tFailureCase{Kinds[0], false}, tFailureCase{Kinds[0], true},
                                         tFailureCase{Kinds[1], false}, tFailureCase{Kinds[1], true},
                                         tFailureCase{Kinds[2], false}, tFailureCase{Kinds[2], true},
                                         tFailureCase{Kinds[3], false}, tFailureCase{Kinds[3], true}),
                         FailureName);

// The log on the console tells it already; an empty report is no failure.
TEST(FailedDeliveryTold, OnceOnAConsoleLogAndNeverForAnEmptyReport) {
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");
  tTempDir dir;
  dir.Write("VNT.CTL", Control("NETMAIL nowhere", "LOGSTATE CONSOLE\r\n"));
  dir.Write("VNT.TPL", Template);
  MakeNode(dir);
  tRunResult result = RunIn(dir);
  EXPECT_EQ(result.ExitCode, 30);
  const std::string text = "Can't create report file " + dir.Path() + "/nowhere/2.msg";
  EXPECT_NE(result.Stdout.find("12:00:00 \u25BA " + text + "\n"), std::string::npos) << result.Stdout;
  EXPECT_EQ(result.Stderr, "");
  EXPECT_EQ(result.Stdout.find(text), result.Stdout.rfind(text));

  dir.Write("VNT.CTL", Control("NETMAIL nowhere"));
  dir.Write("VNT.TPL", "");
  result = RunIn(dir);
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Stdout.find("Can't"), std::string::npos) << result.Stdout;
}

// How a sysop tries a template (AREAPATH FILE /dev/stdout): the report goes
// to standard output, which stays what it was. The name is a link of the
// test's own to where /dev/stdout leads, so that a fault could only ever
// replace the test's link, never the machine's /dev/stdout.
TEST(ReportTarget, StandardOutputGetsTheReport) {
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");
  tTempDir dir;
  ASSERT_EQ(symlink("/proc/self/fd/1", (dir / "stdout").c_str()), 0);
  dir.Write("VNT.CTL", Control("FILE " + dir / "stdout"));
  dir.Write("VNT.TPL", Template);
  MakeNode(dir);
  const tRunResult result = RunIn(dir);
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_NE(result.Stdout.find(" bytes\n" + Report), std::string::npos) << result.Stdout;
  EXPECT_EQ(dir.Read("VNT.LOG").find("Can't"), std::string::npos);
  EXPECT_EQ(std::filesystem::read_symlink(dir / "stdout"), "/proc/self/fd/1");
}

// A report file that may be written, in a directory that takes no new name
// from the user: the file is updated where it is.
TEST(ReportTarget, WritableFileInADirectoryWithoutNewNamesIsWrittenInPlace) {
  REQUIRE_UNPRIVILEGED_RUNS();
  tTempDir dir;
  dir.Write("VNT.CTL", Control("FILE " + dir / "reports/queue.txt"));
  dir.Write("VNT.TPL", Template);
  dir.Write("reports/queue.txt", "an older and longer report\r\n");
  MakeNode(dir);
  chmod((dir / "reports").c_str(), 0555);
  tRunOptions options;
  options.Unprivileged = true;
  const tRunResult result = RunIn(dir, options);
  EXPECT_EQ(result.ExitCode, 0) << result.Stdout;
  EXPECT_EQ(dir.Read("reports/queue.txt"), Report);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "reports"),
                          std::filesystem::directory_iterator()), 1);
}
