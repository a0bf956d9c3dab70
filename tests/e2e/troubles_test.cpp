// Troubles that hide mail from the report, or the run's own record: each
// is told once on standard error and in the log, and the run, which goes
// on, ends with exit code 31; a failed delivery's 30 comes first. Run as
// an unprivileged user, since permission bits do not hold for root.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

const std::string Warn = "   \u25BA ";

// An outbound with a flow file, a point directory, a long list file and a
// T-Mail queue, each naming mail that the report would show.
struct tNode {
  tTempDir Dir;
  std::vector<std::string> Locked;  // made unreadable; opened again at the end
  explicit tNode(const std::string& settings) {
    Dir.Write("out/139C0001.FLO", Dir / "out/bundle.mo0\n");
    Dir.Write("out/bundle.mo0", std::string(100, 'a'));
    Dir.Write("out/139C0064.PNT/00000007.HUT", std::string(80, 'p'));
    Dir.Write("long/N.2.5020.1236.0.NORMAL.LIST", Dir / "out/bundle.mo0\n");
    Dir.MakeDir("tmail");
    Dir.Write("VNT.TPL", "@QUEUE nodes\r\n");
    Dir.Write("VNT.CTL", "BSO out\r\nDEFZONE 2\r\nLONGBSO long\r\nT-MAIL_PACKETS tmail\r\n"
                         "AREAPATH FILE report.txt\r\nLOGSTATE REWRITE\r\n" + settings);
    GiveToUnprivileged(Dir.Path());
  }
  ~tNode() {
    for (const std::string& path : Locked) chmod(path.c_str(), 0755);
  }
  // mode 0: neither read nor listed; 0444 for a directory: listed, its
  // entries not looked up.
  void Lock(const std::string& name, mode_t mode = 0) {
    Locked.push_back(Dir / name);
    chmod((Dir / name).c_str(), mode);
  }
  tRunResult Run() {
    tRunOptions options;
    options.Unprivileged = true;
    return RunInstalled(InstallProgram(VNT32_PROGRAM, Dir.Path()), options);
  }
};

#define REQUIRE_UNPRIVILEGED_RUNS() \
  if (geteuid() == 0) VNT_REQUIRE_TOOL(!SetprivProgram().empty(), "util-linux (setpriv)")

}  // namespace

TEST(Troubles, EachCauseIsToldOnceAndEndsWith31) {
  REQUIRE_UNPRIVILEGED_RUNS();
  const std::string denied = ": Permission denied";
  struct tCase {
    const char* What;
    std::string Settings;
    std::function<void(tNode&)> Setup;
    std::string Text;  // after the directory of the node
  };
  const tCase cases[] = {
      {"BSO missing", "BSO nowhere\r\n", nullptr, "Path of directory @nowhere/ not found"},
      {"FILEBOXES missing", "FILEBOXES boxes\r\n", nullptr, "Path of directory @boxes/ not found"},
      {"LONGBSO missing", "LONGBSO lng\r\n", nullptr, "Path of directory @lng/ not found"},
      {"LONGFILEBOXES missing", "LONGFILEBOXES lb\r\n", nullptr, "Path of directory @lb/ not found"},
      {"T-MAIL_PACKETS missing", "T-MAIL_PACKETS tm\r\n", nullptr, "Path of directory @tm/ not found"},
      {"outbound of mode 000", "", [](tNode& n) { n.Lock("out"); }, "\u25BA Can't read @out/" + denied},
      {"point directory of mode 000", "", [](tNode& n) { n.Lock("out/139C0064.PNT"); },
       "\u25BA Can't read @out/139C0064.PNT/" + denied},
      {"point directory that cannot be entered", "",
       [](tNode& n) { n.Lock("out/139C0064.PNT", 0444); }, "\u25BA Can't read @out/139C0064.PNT/" + denied},
      {"flow file of mode 000", "", [](tNode& n) { n.Lock("out/139C0001.FLO"); },
       "\u25BA Can't read @out/139C0001.FLO" + denied},
      {"list file of mode 000", "", [](tNode& n) { n.Lock("long/N.2.5020.1236.0.NORMAL.LIST"); },
       "\u25BA Can't read @long/N.2.5020.1236.0.NORMAL.LIST" + denied},
      {"T-Mail queue of mode 000", "", [](tNode& n) { n.Lock("tmail"); },
       "\u25BA Can't read @tmail/" + denied},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.What);
    tNode node(c.Settings);
    if (c.Setup) c.Setup(node);
    std::string text = c.Text;
    text.replace(text.find('@'), 1, node.Dir.Path() + "/");
    const tRunResult run = node.Run();
    EXPECT_EQ(run.ExitCode, 31);
    EXPECT_EQ(run.Stderr, Warn + text + "\n");
    const std::string log = node.Dir.Read("VNT.LOG");
    EXPECT_NE(log.find(" " + text + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" Complete!\n"), std::string::npos);
    EXPECT_EQ(node.Dir.Read("report.txt").substr(3), " nodes\r\n") << "the report is delivered";
  }

  // Nothing locked: the same node gives 0.
  tNode sound("");
  const tRunResult run = sound.Run();
  EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
  EXPECT_EQ(run.Stderr, "");
  EXPECT_EQ(sound.Dir.Read("report.txt"), "  3 nodes\r\n");
}

// The log's whole name and the system's reason, and the run goes on.
TEST(Troubles, LogThatCannotBeCreatedOrWritten) {
  REQUIRE_UNPRIVILEGED_RUNS();
  for (const bool directory : {true, false}) {
    tNode node(directory ? "LOGFILE logs/vnt.log\r\n" : "LOGFILE vnt.log\r\n");
    if (directory) {
      node.Dir.MakeDir("logs");
      node.Lock("logs", 0555);
    } else {
      node.Dir.Write("vnt.log", "a root run's log\n");
      node.Lock("vnt.log", 0444);
    }
    const std::string name = node.Dir / (directory ? "logs/vnt.log" : "vnt.log");
    const tRunResult run = node.Run();
    EXPECT_EQ(run.ExitCode, 31) << name;
    EXPECT_EQ(run.Stderr, Warn + "Can't create Log-file: " + name + ": Permission denied\n" + Warn +
                              "Log is desabled\n");
    EXPECT_EQ(node.Dir.Read("report.txt"), "  3 nodes\r\n");
  }
}

// A disk that fills during the run: a write of the log fails after some
// lines. The two lines are shown once, the log is off from there on.
TEST(Troubles, LogWriteThatFailsDuringTheRun) {
  tNode node("LOGFORMAT ALL\r\n");
  const std::string installed = InstallProgram(VNT32_PROGRAM, node.Dir.Path());
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  small.rlim_cur = 1000;  // the header and a few lines
  signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const tRunResult run = RunInstalled(installed);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(run.ExitCode, 31);
  EXPECT_EQ(run.Stderr, Warn + "Can't write to Log-file: " + node.Dir / "VNT.LOG" +
                            ": File too large\n" + Warn + "Log is desabled\n");
  EXPECT_EQ(node.Dir.Read("report.txt"), "  3 nodes\r\n");
  EXPECT_LE(node.Dir.Read("VNT.LOG").size(), 1000u);
}

// A delivery that fails says 30, whatever else was met.
TEST(Troubles, FailedDeliveryComesFirst) {
  tNode node("BSO nowhere\r\nAREAPATH FILE " + std::string("nodir/report.txt") + "\r\n");
  const tRunResult run = RunInstalled(InstallProgram(VNT32_PROGRAM, node.Dir.Path()));
  EXPECT_EQ(run.ExitCode, 30);
  EXPECT_EQ(run.Stderr, Warn + "Path of directory " + node.Dir / "nowhere/ not found\n" + Warn +
                            "Can't create report file " + node.Dir / "nodir/report.txt\n");
}
