// The built program beside Debian's crashmail: reports stored in its *.MSG
// areas survive its SCAN, each exactly once, and packets that many runs
// write at once are all tossed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/crashmail.h"
#include "support/files.h"
#include "support/msgid_serials.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

const std::string Node = "2:5020/100.0";  // crashmail's AKA, and the report's sender
const std::string Link = "2:5020/1.0";    // the link that crashmail exports echomail to

// The keyword lines of the shipped layout's crashmail.prefs without the
// lines that name the node's own paths.
std::string LayoutSettings(bool allowKillSent) {
  std::ifstream in(std::string(VNT_SOURCE_DIR) + "/examples/layouts/crashmail/crashmail.prefs");
  std::string settings, line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == ';' || line.find('"') != std::string::npos) continue;
    if (!allowKillSent && line == "ALLOWKILLSENT") continue;
    settings += line + "\n";
  }
  return settings;
}

// A crashmail system under dir with the shipped layout's settings.
void MakeCrashmail(const tTempDir& dir, const std::string& extra) {
  for (const char* sub : {"in", "outb", "tmp", "netmail", "myecho", "bad"}) dir.MakeDir(sub);
  dir.Write("crashmail.prefs", CrashmailPrefs(dir.Path(), {Link, "", false, Node}) + extra);
}

std::string Crashmail(const tTempDir& dir, const std::string& command) {
  EXPECT_EQ(RunCrashmailIn(dir.Path(), command), 0) << dir.Read("crashmail.out");
  return dir.Read("crashmail.out") + dir.Read("crashmail.log");
}

// One run of the program, whose report names the outbound's one packet by
// its size.
void Report(const tTempDir& dir, const std::string& areaPath, size_t packetSize) {
  dir.Write("outbound/139C0002.CUT", std::string(packetSize, 'n'));
  dir.Write("VNT.TPL", "Outbound queue\r\n@QUEUEBEGIN\r\n@NODE(L,14)@MSIZE(L,N,,B,8)\r\n@END\r\n");
  dir.Write("VNT.CTL", "MAINADDRESS " + Node + "\r\nFROMADDRESS " + Node + "\r\nTOADDRESS " + Node +
                           "\r\nTONAME Sysop\r\nDEFZONE 2\r\nBSO outbound\r\nAREAPATH " + areaPath +
                           "\r\nLOGSTATE REWRITE\r\n");
  const tRunResult run = RunInstalled(InstallProgram(VNT32_PROGRAM, dir.Path()));
  ASSERT_EQ(run.ExitCode, 0) << run.Stdout;
}

// How many files of area hold text.
int Holding(const tTempDir& dir, const std::string& area, const std::string& text) {
  int count = 0;
  for (const std::string& name : NamesIn(dir / area))
    if (dir.Read(area + "/" + name).find(text) != std::string::npos) ++count;
  return count;
}

}  // namespace

// Two reports into an empty area, then crashmail SCAN (twice, as the next
// cron hour would): 1.msg becomes crashmail's high-water mark, and both
// reports are there, each once, none overwritten.
TEST(CrashmailRuns, ReportsInAnEmptyMsgAreaSurviveScan) {
  VNT_REQUIRE_TOOL(std::filesystem::exists(CrashmailProgram), "crashmail");
  struct tCase {
    const char* Name;
    const char* AreaKind;
    const char* Area;
    bool AllowKillSent;
    int Copies;  // of each report after the scans
  };
  const tCase cases[] = {
      {"netmail to the node itself, with the layout's ALLOWKILLSENT", "NETMAIL", "netmail", true, 1},
      // Why the layout carries it: crashmail keeps the original beside its copy.
      {"netmail to the node itself, without ALLOWKILLSENT", "NETMAIL", "netmail", false, 2},
      {"echo area of kind MSG", "MSG", "myecho", true, 1},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    tTempDir dir;
    MakeCrashmail(dir, LayoutSettings(c.AllowKillSent));
    const std::string areaPath = std::string(c.AreaKind) + " " + dir / c.Area;
    Report(dir, areaPath, 1111);
    Report(dir, areaPath, 2222);
    EXPECT_EQ(NamesIn(dir / c.Area), (std::vector<std::string>{"2.msg", "3.msg"}));
    std::vector<std::string> serials;
    for (const std::string& name : NamesIn(dir / c.Area))
      serials.push_back(MsgIdSerialsIn(dir.Read(std::string(c.Area) + "/" + name)).at(0));
    ASSERT_EQ(serials.size(), 2u);
    EXPECT_NE(serials[0], serials[1]);

    std::string log = Crashmail(dir, "SCAN");
    log += Crashmail(dir, "SCAN");
    const std::string mark = dir.Read(std::string(c.Area) + "/1.msg");
    EXPECT_EQ(mark.substr(72, 14), "HighWater mark") << log;
    for (const char* size : {"1111", "2222"})
      EXPECT_EQ(Holding(dir, c.Area, "2:5020/2.0    " + std::string(size)), c.Copies) << size << "\n" << log;
    for (const std::string& serial : serials)
      EXPECT_EQ(Holding(dir, c.Area, " " + serial + "\r"), c.Copies) << serial << "\n" << log;
    EXPECT_EQ(NamesIn(dir / c.Area).size(), size_t(1 + 2 * c.Copies)) << log;
    EXPECT_TRUE(NamesIn(dir / "bad").empty()) << log;
    if (std::string(c.AreaKind) == "MSG") {
      // Both went out to the link.
      std::string exported;
      for (const std::string& name : NamesIn(dir / "outb")) exported += dir.Read("outb/" + name);
      EXPECT_NE(exported.find("2:5020/2.0    1111"), std::string::npos) << log;
      EXPECT_NE(exported.find("2:5020/2.0    2222"), std::string::npos) << log;
    }
  }
}

// Twenty runs started together with the same clock, all in one second,
// each delivering an echomail packet into crashmail's inbound: twenty
// distinct MSGIDs, and crashmail, which moves a duplicate to BAD, tosses
// all twenty into the area.
TEST(CrashmailRuns, TwentyReportsMadeAtOnceAreAllTossed) {
  VNT_REQUIRE_TOOL(std::filesystem::exists(CrashmailProgram), "crashmail");
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");
  constexpr int Runs = 20;
  tTempDir dir;
  MakeCrashmail(dir, LayoutSettings(true));
  std::string prefs = dir.Read("crashmail.prefs");
  prefs.replace(prefs.find("DUPEMODE IGNORE"), 15, "DUPEMODE BAD");
  dir.Write("crashmail.prefs", prefs);
  dir.Write("outbound/139C0002.CUT", std::string(100, 'n'));
  dir.Write("VNT.TPL", "Outbound queue\r\n@QUEUEBEGIN\r\n@NODE(L,14)@MSIZE(L,N,,B,8)\r\n@END\r\n");
  dir.Write("VNT.CTL", "MAINADDRESS " + Link + "\r\nFROMADDRESS " + Link + "\r\nTOADDRESS " + Node +
                           "\r\nDEFZONE 2\r\nBSO outbound\r\nAREAPATH PKT " + dir / "in" +
                           " MY.ECHO\r\nLOGSTATE APPEND\r\n");
  const std::string installed = InstallProgram(VNT32_PROGRAM, dir.Path());
  tRunOptions options;
  options.FakeTime = "2026-12-20 12:00:00";
  std::vector<int> pids;
  for (int i = 0; i < Runs; ++i) pids.push_back(StartInstalled(installed, options));
  for (int pid : pids) {
    int status = -1;
    ASSERT_GT(pid, 0);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const std::vector<std::string> packets = NamesIn(dir / "in");
  ASSERT_EQ(packets.size(), size_t(Runs));
  std::set<std::string> serials;
  for (const std::string& name : packets)
    for (const std::string& serial : MsgIdSerialsIn(dir.Read("in/" + name))) serials.insert(serial);
  EXPECT_EQ(serials.size(), size_t(Runs));

  const std::string log = Crashmail(dir, "TOSS");
  EXPECT_TRUE(NamesIn(dir / "in").empty()) << log;
  EXPECT_TRUE(NamesIn(dir / "bad").empty()) << log;
  EXPECT_EQ(NamesIn(dir / "myecho").size(), size_t(Runs)) << log;
  for (const std::string& serial : serials) EXPECT_EQ(Holding(dir, "myecho", " " + serial + "\r"), 1) << serial;
}
