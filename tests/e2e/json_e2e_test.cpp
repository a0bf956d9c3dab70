// --json on real trees: the bundled demo and a generated hub outbound give
// documents that the schema accepts and jq reads, that agree entry by entry
// with the report that -n makes of the same tree, and a run that writes no
// file and ends as -n ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "e2e/command_line_support.h"
#include "e2e/tool_support.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;
using namespace command_line_test;
using namespace tool_test;

namespace {

const std::string Clock = "2026-12-20 12:00:00";

// One line per entry in report order: address, age in days, bytes, items.
const std::string EntryTemplate =
    "@QUEUEBEGIN\r\n@NODE(L,25)|@CDAYS(L,1)|@MSIZE(L,NAF,,B,20)|@CFILES(L,NAF,1)\r\n@END\r\n";
const std::string EntryFilter =
    R"jq(.queue[] | "\(.address.text)|\(.age_days)|\(.bytes)|\(.items)")jq";

// The lines of the template above in a -n report, their padding taken out.
std::string EntryLinesOfReport(const std::string& report) {
  std::istringstream in(report);
  std::string line, lines;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('|') == std::string::npos) continue;
    line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    lines += line + "\n";
  }
  return lines;
}

struct tTree {
  tTempDir Dir;
  std::string Program;
};


// Runs the program of tree with args; the frozen clock, TZ zone.
tRunResult RunIn(const tTree& tree, std::vector<std::string> args, const std::string& zone = "UTC") {
  tRunOptions options;
  options.Arguments = std::move(args);
  options.FakeTime = Clock;
  options.Timezone = zone;
  options.WorkingDirectory = tree.Dir.Path();
  return RunInstalled(tree.Program, options);
}

// The demo of examples/demo with its mail aged as run-demo.sh ages it, but
// against the frozen clock.
void MakeDemo(tTree& tree, const std::string& program) {
  fs::copy(std::string(VNT_SOURCE_DIR) + "/examples/demo", tree.Dir.Path(),
           fs::copy_options::recursive);
  const long long now = UtcTime(2026, 12, 20, 12, 0, 0);
  for (const auto& entry : fs::recursive_directory_iterator(tree.Dir.Path()))
    SetFileTime(entry.path(), now - 3600);
  const struct { const char* Name; int Days; } aged[] = {
      {"outbound/139C0001.MO0", 9}, {"outbound/139C0001.FLO", 9},
      {"outbound/01F40064.CUT", 3}, {"outbound/139C0002.TU1", 3},
      {"outbound.001/00010002.CUT", 40}, {"tmail/0000ABCE.REQ", 40}};
  for (const auto& a : aged) SetFileTime(tree.Dir / a.Name, now - a.Days * 86400LL - 7200);
  tree.Program = InstallProgram(program, tree.Dir.Path());
}

// A configuration of the tree's own with the entry template, for -c.
std::string EntryConfig(const tTree& tree, const std::string& base) {
  std::string config = tree.Dir.Read(base);
  config += "\r\nTEMPLATE entries.tpl\r\n";
  tree.Dir.Write("entries.ctl", config);
  tree.Dir.Write("entries.tpl", EntryTemplate);
  return "entries.ctl";
}

// The checks that every document of a tree passes: the schema, jq, and
// the same entries as the -n report in the same order.
void ExpectDocumentOfTree(const tTree& tree, const std::string& config, size_t minimumEntries) {
  const tRunResult json = RunIn(tree, {"--json", "-c", config});
  ASSERT_EQ(json.ExitCode, 0) << json.Stderr;
  EXPECT_EQ(json.Stderr.substr(0, 8), " Vantor ");
  tTempDir scratch;
  scratch.Write("queue.json", json.Stdout);
  EXPECT_EQ(SchemaProblems(scratch / "queue.json"), "");

  const std::string file = Quoted(scratch / "queue.json");
  const tCommand totals = Shell(
      "jq -e '(.queue | length) == .totals.nodes and ([.queue[].bytes] | add // 0) == .totals.bytes"
      " and ([.queue[].items] | add // 0) == .totals.items' " + file);
  EXPECT_EQ(totals.Status, 0) << totals.Output;
  const tCommand entries = Shell("jq -r '" + EntryFilter + "' " + file);
  ASSERT_EQ(entries.Status, 0);
  const tRunResult dry = RunIn(tree, {"-n", "-c", config});
  ASSERT_EQ(dry.ExitCode, 0);
  EXPECT_EQ(entries.Output, EntryLinesOfReport(dry.Stdout));
  EXPECT_GE(std::count(entries.Output.begin(), entries.Output.end(), '\n'), long(minimumEntries));
}

#define REQUIRE_JSON_TOOLS()                                            \
  VNT_REQUIRE_TOOL(HaveCommand("jq"), "jq");                            \
  VNT_REQUIRE_TOOL(HavePythonModule("jsonschema"), "python3-jsonschema"); \
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "libfaketime")

}  // namespace

TEST(JsonRun, DemoDocumentHoldsAndMatchesTheReport) {
  REQUIRE_JSON_TOOLS();
  for (const tProgram& program : Programs) {
    tTree tree;
    MakeDemo(tree, program.Path);
    const auto before = Snapshot(tree.Dir.Path());
    // The demo's own configuration, as a sysop starts it.
    const tRunResult run = RunIn(tree, {"--json"}, "Europe/Berlin");
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_EQ(Snapshot(tree.Dir.Path()), before) << "a JSON run writes no file";
    EXPECT_NE(run.Stderr.find("Complete!"), std::string::npos);
    tTempDir scratch;
    scratch.Write("demo.json", run.Stdout);
    EXPECT_EQ(SchemaProblems(scratch / "demo.json"), "");
    const tCommand head = Shell(
        "jq -r '[.program, .version, .platform, .main_address.text, .time, .sorting,"
        " (.drives | map(.letter) | join(\",\")), (.queue | length)] | join(\" \")' " +
        Quoted(scratch / "demo.json"));
    const std::string platform = program.Tag.substr(1, program.Tag.size() - 2);
    EXPECT_EQ(head.Output, program.Name + " 2.11 " + platform +
                               " 2:5020/1.0 2026-12-20T12:00:00+01:00 SIZE C 11\n");
    // The oldest item of 2:5030/7.0 is its request of 40 days, and its
    // flavour letters are those the template shows.
    const tCommand request = Shell(
        "jq -c '.queue[] | select(.address.text == \"2:5030/7.0\") | [.age_days, .flags, .oldest]' " +
        Quoted(scratch / "demo.json"));
    EXPECT_EQ(request.Output, "[40,[\"request\"],\"2026-11-10T11:00:00+01:00\"]\n");
    ExpectDocumentOfTree(tree, EntryConfig(tree, "VNT.CTL"), 11);
  }
}

// The trees of the scan benchmark, small: upper-case names, and lower-case
// as binkd writes them on this host.
TEST(JsonRun, BenchTreeDocumentHoldsAndMatchesTheReport) {
  REQUIRE_JSON_TOOLS();
  for (const char* letterCase : {"", " --lower"}) {
    tTree tree;
    const tCommand made = Shell(Python + " " + Quoted(std::string(VNT_SOURCE_DIR) +
                                                      "/bench/make_outbound.py") +
                                " " + Quoted(tree.Dir.Path()) + " 1200" + letterCase + " 2>&1");
    ASSERT_EQ(made.Status, 0) << made.Output;
    tree.Dir.Write("VNT.CTL", "MAINADDRESS 2:5020/1.0\r\nBSO out\r\nDEFZONE 2\r\n"
                              "AREAPATH FILE report.txt\r\nSORTING DAYS&SIZE\r\n");
    tree.Program = InstallProgram(VNT32_PROGRAM, tree.Dir.Path());
    ExpectDocumentOfTree(tree, EntryConfig(tree, "VNT.CTL"), 1200);
  }
}

// The exit code and the streams of -n, whatever goes wrong.
TEST(JsonRun, EndsAsADryRunEnds) {
  tTree tree;
  tree.Dir.MakeDir("out");
  tree.Dir.Write("VNT.CTL", "BSO out\r\nDEFZONE 2\r\nAREAPATH FILE report.txt\r\n");
  tree.Dir.Write("VNT.TPL", "@QUEUE\r\n");
  tree.Dir.Write("no-template.ctl", "BSO out\r\nDEFZONE 2\r\nAREAPATH FILE r.txt\r\nTEMPLATE none.tpl\r\n");
  tree.Program = InstallProgram(VNT32_PROGRAM, tree.Dir.Path());
  const std::string program = Quoted(tree.Program);
  const struct { const char* Name; std::string Command; int Code; } cases[] = {
      {"delivered", program + " %s >/dev/null 2>&1", 0},
      {"no configuration", program + " %s -c missing.ctl >/dev/null 2>&1", 10},
      {"no template", program + " %s -c no-template.ctl >/dev/null 2>&1", 14},
      {"standard output full", program + " %s >/dev/full 2>/dev/null", 30},
  };
  for (const auto& c : cases) {
    for (const char* option : {"-n", "--json"}) {
      std::string command = "cd " + Quoted(tree.Dir.Path()) + " && " + c.Command;
      command.replace(command.find("%s"), 2, option);
      EXPECT_EQ(Shell(command).Status, c.Code) << c.Name << " " << option;
    }
  }
  EXPECT_FALSE(fs::exists(tree.Dir / "report.txt"));
  EXPECT_FALSE(fs::exists(tree.Dir / "VNT.LOG"));
}
