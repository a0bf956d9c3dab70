// The monitoring examples on real trees: the textfile collector's metrics
// as Prometheus' own parser reads them, the monitoring plugin's states and
// performance data, and the munin plugin's values.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "e2e/tool_support.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;
using namespace tool_test;

namespace {

const std::string Examples = std::string(VNT_SOURCE_DIR) + "/examples/monitoring/";

// What a command needs before the program it starts: the frozen clock of
// 2026-12-20 12:00:00 UTC.
std::string ClockEnvironment() {
#ifdef VNT_TEST_CLOCK
  // The text is put straight in front of a command, so it ends in a space and every value is a
  // shell assignment for that one command, inherited by the program the script starts.
  return "TZ=UTC VNT_TEST_CLOCK='2026-12-20 12:00:00' ";
#else
  // A FAKETIME without a leading @ stands still, so ages do not depend on how long the run takes.
  // NO_FAKE_STAT leaves the file times that SetFileTime set as they are; shifted ones would give
  // other ages.
  return "TZ=UTC FAKETIME='2026-12-20 12:00:00' FAKETIME_DONT_RESET=1 NO_FAKE_STAT=1 "
         "LD_PRELOAD=" + Quoted(FakeTimeLibrary()) + " ";
#endif
}

// Goes with ClockEnvironment: with VNT_TEST_CLOCK defined no library is preloaded, so none has to
// be present.
bool HaveClock() {
#ifdef VNT_TEST_CLOCK
  return true;
#else
  return !FakeTimeLibrary().empty();
#endif
}

// A node directory with the program beside its configuration: a crash
// netmail of 60 bytes to 2:500/100 from 40 days ago and a normal one of 500
// bytes to 2:5020/100 from 2 days ago, or an empty outbound.
struct tQueueTree {
  // Holds everything the program reads, so the tree must outlive each command run on Program.
  tTempDir Dir;
  std::string Program;
  explicit tQueueTree(bool withMail = true) {
    Dir.MakeDir("out");
    if (withMail) {
      // The name is net and node in hexadecimal: 01F4 is 500 and 0064 is 100, so 2:500/100; 139C
      // below is 5020. The zone comes from DEFZONE.
      Dir.Write("out/01F40064.CUT", std::string(60, 'n'));
      Dir.Write("out/139C0064.OUT", std::string(500, 'n'));
      // One hour more than 40 whole days before the frozen noon, and the next one two and a half
      // hours more than 2 days, so the ages in days show that part days are dropped.
      SetFileTime(Dir / "out/01F40064.CUT", UtcTime(2026, 11, 10, 11, 0, 0));
      SetFileTime(Dir / "out/139C0064.OUT", UtcTime(2026, 12, 18, 9, 30, 0));
    }
    // A report and a log file are named so that the tests can show that neither gets written.
    Dir.Write("VNT.CTL", "MAINADDRESS 2:5020/1.0\r\nBSO out\r\nDEFZONE 2\r\n"
                         "AREAPATH FILE report.txt\r\nLOGFILE vnt.log\r\n");
    Dir.Write("VNT.TPL", "@QUEUE\r\n");
    Program = InstallProgram(VNT32_PROGRAM, Dir.Path());
  }
};

#define REQUIRE_MONITORING_TOOLS()                                 \
  VNT_REQUIRE_TOOL(HaveCommand(Python), "python3");                \
  VNT_REQUIRE_TOOL(HaveClock(), "libfaketime")

}  // namespace

TEST(TextfileCollector, MetricsAsPrometheusReadsThem) {
  REQUIRE_MONITORING_TOOLS();
  VNT_REQUIRE_TOOL(HavePythonModule("prometheus_client.parser"), "python3-prometheus-client");
  tQueueTree tree;
  tTempDir collector;
  // The old content must be replaced by the run, while the file of another exporter in the same
  // directory must stay.
  collector.Write("ftn_queue.prom", "stale\n");
  collector.Write("other.prom", "other_metric 1\n");
  const std::string script = ClockEnvironment() + Python + " " + Quoted(Examples + "ftn-queue-textfile") +
                             " --program " + Quoted(tree.Program) + " --directory " +
                             Quoted(collector.Path());
  const tCommand run = Shell(script + " 2>&1");
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(NamesIn(collector.Path()), (std::vector<std::string>{"ftn_queue.prom", "other.prom"}))
      << "no temporary file is left";
  struct stat info {};
  // The collector usually runs as another user, so the file must be readable by all, which a
  // temporary file renamed into place often is not.
  stat((collector / "ftn_queue.prom").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  const tCommand samples = Shell(Python + " " + Quoted(std::string(VNT_SOURCE_DIR) +
                                                       "/tests/tools/prometheus_samples.py") +
                                 " " + Quoted(collector / "ftn_queue.prom"));
  ASSERT_EQ(samples.Status, 0) << samples.Output;
  // The seconds keep what the days drop: 40 * 86400 + 3600 = 3459600 and 2 * 86400 + 9000 =
  // 181800. A kind without mail still has its sample, with 0, for each node and in the totals.
  const std::string expected =
      "ftn_queue_age_days{node=2:500/100.0} 40 gauge\n"
      "ftn_queue_age_days{node=2:5020/100.0} 2 gauge\n"
      "ftn_queue_bytes{kind=arcmail,node=2:500/100.0} 0 gauge\n"
      "ftn_queue_bytes{kind=arcmail,node=2:5020/100.0} 0 gauge\n"
      "ftn_queue_bytes{kind=files,node=2:500/100.0} 0 gauge\n"
      "ftn_queue_bytes{kind=files,node=2:5020/100.0} 0 gauge\n"
      "ftn_queue_bytes{kind=netmail,node=2:500/100.0} 60 gauge\n"
      "ftn_queue_bytes{kind=netmail,node=2:5020/100.0} 500 gauge\n"
      "ftn_queue_items{kind=arcmail,node=2:500/100.0} 0 gauge\n"
      "ftn_queue_items{kind=arcmail,node=2:5020/100.0} 0 gauge\n"
      "ftn_queue_items{kind=files,node=2:500/100.0} 0 gauge\n"
      "ftn_queue_items{kind=files,node=2:5020/100.0} 0 gauge\n"
      "ftn_queue_items{kind=netmail,node=2:500/100.0} 1 gauge\n"
      "ftn_queue_items{kind=netmail,node=2:5020/100.0} 1 gauge\n"
      "ftn_queue_nodes{} 2 gauge\n"
      "ftn_queue_oldest_age_seconds{node=2:500/100.0} 3459600 gauge\n"
      "ftn_queue_oldest_age_seconds{node=2:5020/100.0} 181800 gauge\n"
      "ftn_queue_run_exit_code{} 0 gauge\n"
      "ftn_queue_run_success{} 1 gauge\n"
      "ftn_queue_total_bytes{kind=arcmail} 0 gauge\n"
      "ftn_queue_total_bytes{kind=files} 0 gauge\n"
      "ftn_queue_total_bytes{kind=netmail} 560 gauge\n"
      "ftn_queue_total_items{kind=arcmail} 0 gauge\n"
      "ftn_queue_total_items{kind=files} 0 gauge\n"
      "ftn_queue_total_items{kind=netmail} 2 gauge\n";
  EXPECT_EQ(samples.Output, expected);
  EXPECT_FALSE(fs::exists(tree.Dir / "report.txt"));
  EXPECT_FALSE(fs::exists(tree.Dir / "vnt.log"));

  // A run that fails leaves the failure, not the old queue, for the collector.
  tree.Dir.Write("VNT.CTL", "BSO out\r\n");
  // The same command again, over the good file of the first run; the script passes the failure on
  // in its exit status too.
  EXPECT_EQ(Shell(script + " 2>/dev/null").Status, 1);
  EXPECT_EQ(ReadAll(collector / "ftn_queue.prom").find("ftn_queue_bytes"), std::string::npos);
  EXPECT_NE(ReadAll(collector / "ftn_queue.prom").find("ftn_queue_run_success 0\n"),
            std::string::npos);
  EXPECT_EQ(NamesIn(collector.Path()).size(), 2u);
}

// The states of the monitoring-plugins guidelines: 0 OK, 1 WARNING,
// 2 CRITICAL, 3 UNKNOWN; one line, then the performance data.
TEST(QueueCheck, StatesOfTheOldestMailAgainstTheLimits) {
  REQUIRE_MONITORING_TOOLS();
  tQueueTree mail;
  tQueueTree empty(false);
  // A limit must be exceeded, not just reached: 40 days against 40 and 40 is OK, as is 0 against 0
  // for the empty outbound, while 40 against 30 and 45 is a warning. Head is only the start of the
  // expected output.
  const struct { const tQueueTree* Tree; std::string Args; int Status; std::string Head; } cases[] = {
      {&mail, "-w 5 -c 30", 2, "FTN_QUEUE CRITICAL - oldest mail 40 days (2:500/100.0), 2 nodes, 560 bytes"},
      {&mail, "-w 30 -c 45", 1, "FTN_QUEUE WARNING - oldest mail 40 days"},
      {&mail, "--warning=40 --critical=40", 0, "FTN_QUEUE OK - oldest mail 40 days"},
      {&empty, "-w 0 -c 0", 0, "FTN_QUEUE OK - outbound empty | oldest_days=0;0;0;0 nodes=0;;;0 bytes=0B;;;0"},
      {&mail, "-w 5", 3, "FTN_QUEUE UNKNOWN - both -w and -c are needed"},
      {&mail, "-w five -c 30", 3, "FTN_QUEUE UNKNOWN - -w needs a whole number"},
      {&mail, "-w 30 -c 5", 3, "FTN_QUEUE UNKNOWN - -w 30 is above -c 5"},
      {&mail, "-w 5 -c 30 --bogus", 3, "FTN_QUEUE UNKNOWN - unknown argument '--bogus'"},
      {&mail, "-w 5 -c 30 -C missing.ctl", 3, "FTN_QUEUE UNKNOWN - "},
  };
  // The match covers the whole output, so it also proves that there is one line with one bar in
  // it. UNKNOWN is left out of the states, as those answers are checked by their start alone.
  const std::regex perfdata(
      "^FTN_QUEUE (OK|WARNING|CRITICAL) - [^|\n]+ \\| oldest_days=[0-9]+;[0-9]+;[0-9]+;0"
      " nodes=[0-9]+;;;0 bytes=[0-9]+B;;;0 netmail=[0-9]+B;;;0 arcmail=[0-9]+B;;;0"
      " files=[0-9]+B;;;0 items=[0-9]+;;;0\n$");
  for (const auto& c : cases) {
    // Standard error is joined in, so a stray message there would spoil the match as well.
    const tCommand run = Shell(ClockEnvironment() + Python + " " + Quoted(Examples + "check_ftn_queue") +
                               " -p " + Quoted(c.Tree->Program) + " " + c.Args + " 2>&1");
    EXPECT_EQ(run.Status, c.Status) << c.Args << "\n" << run.Output;
    EXPECT_EQ(run.Output.substr(0, c.Head.size()), c.Head) << c.Args;
    if (c.Status != 3) {
      EXPECT_TRUE(std::regex_match(run.Output, perfdata)) << run.Output;
    }
  }
  // No clock is set, since the program cannot start. The 34 characters compared end within the
  // path, leaving the system's reason open.
  const tCommand missing = Shell(Python + " " + Quoted(Examples + "check_ftn_queue") +
                                 " -w 1 -c 2 -p /nonexistent/vnt32");
  EXPECT_EQ(missing.Status, 3);
  EXPECT_EQ(missing.Output.substr(0, 34), "FTN_QUEUE UNKNOWN - cannot run /no");
  EXPECT_FALSE(fs::exists(mail.Dir / "report.txt"));
}

TEST(MuninPlugin, ConfigAndValues) {
  REQUIRE_MONITORING_TOOLS();
  VNT_REQUIRE_TOOL(HaveCommand("jq"), "jq");
  tQueueTree tree;
  // Only assignments stand before sh, so ClockEnvironment can be put in front of the whole string
  // further down.
  const std::string plugin = "MUNIN_CAP_MULTIGRAPH=1 program=" + Quoted(tree.Program) + " sh " +
                             Quoted(Examples + "ftn_queue");
  const tCommand config = Shell(plugin + " config");
  EXPECT_EQ(config.Status, 0);
  EXPECT_NE(config.Output.find("multigraph ftn_queue_bytes\ngraph_title "), std::string::npos);
  // No limit is passed in the environment, so 30 is the plugin's own default.
  EXPECT_NE(config.Output.find("oldest.critical 30\n"), std::string::npos);
  EXPECT_EQ(Shell(plugin + " autoconf").Output, "yes\n");
  const tCommand values = Shell(ClockEnvironment() + plugin);
  EXPECT_EQ(values.Status, 0);
  // The netmail value is the sum over both nodes, 60 + 500, and the age is that of the oldest
  // mail, not one for each node.
  EXPECT_EQ(values.Output,
            "multigraph ftn_queue_bytes\nnetmail.value 560\narcmail.value 0\nfiles.value 0\n"
            "multigraph ftn_queue_nodes\nnodes.value 2\nitems.value 2\n"
            "multigraph ftn_queue_age\noldest.value 40\n");
  tree.Dir.Write("VNT.CTL", "BSO out\r\n");
  // U is munin's unknown value: a failed run must not be drawn as an empty queue, which 0 would
  // do.
  EXPECT_NE(Shell(plugin).Output.find("netmail.value U\n"), std::string::npos);
}
