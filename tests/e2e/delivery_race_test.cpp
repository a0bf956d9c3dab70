// The built program under concurrent runs and faults: ten runs delivering
// into one directory at once, over many rounds, also where hard links fail
// (a preloaded library answers as FAT does); runs killed at random moments
// of their delivery; twelve runs sharing one log.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "support/host_text.h"
#include "platform/posix/machine_tag.h"
#include "platform/temporary_names.h"
#include "support/msgid_serials.h"
#include "support/run_program.h"
#include "support/test_platform.h"

namespace {

const std::string FrozenClock = "2026-12-20 12:00:00";
constexpr int RunsAtOnce = 10;
constexpr int Rounds = 15;

struct tKind {
  const char* Name;
  const char* AreaPath;  // relative to the program's directory
  bool Counted;          // each run adds a file (else all share one name)
};

const tKind Netmail{"Netmail", "NETMAIL mail", true};
const tKind AreaMsg{"AreaMsg", "MSG mail", true};
const tKind Packet{"Packet", "PKT mail MY.ECHO", true};
const tKind File{"File", "FILE mail/queue.txt", false};

enum tFileSystem { fsLinks, fsNoLinks, fsNoLinksNoRenameFlags };

struct tRaceCase {
  tKind Kind;
  tFileSystem System;
};

const char* SystemName(tFileSystem system) {
  switch (system) {
    case fsLinks: return "";
    case fsNoLinks: return "WithoutHardLinks";
    case fsNoLinksNoRenameFlags: return "WithoutHardLinksOrNoReplaceRename";
  }
  return "";
}

void PrintTo(const tRaceCase& c, std::ostream* out) { *out << c.Kind.Name << SystemName(c.System); }

std::string RaceName(const testing::TestParamInfo<tRaceCase>& info) {
  return std::string(info.param.Kind.Name) + SystemName(info.param.System);
}

std::string Control(const std::string& areaPath, const std::string& log = "LOGSTATE APPEND\r\n") {
  return "MAINADDRESS 2:5020/1.0\r\nDEFZONE 2\r\nBSO outbound\r\nFROMADDRESS 2:5020/1.0\r\n"
         "TOADDRESS 2:5030/7.0\r\nLOGFORMAT DETAIL\r\n" + log + "AREAPATH " + areaPath + "\r\n";
}

// A report of many lines, so that a delivery takes a while.
std::string Template(int lines) {
  std::string text = "@QUEUEBEGIN\r\n@NODE(L,20) @PFLAGS\r\n@END\r\n";
  for (int i = 0; i < lines; ++i) text += "Line " + std::to_string(i) + " of the queue report\r\n";
  return text;
}

tRunOptions Options(tFileSystem system) {
  tRunOptions options;
  options.FakeTime = FrozenClock;
  if (system != fsLinks) options.Preload.push_back(VNT_NO_HARD_LINKS_LIBRARY);
  if (system == fsNoLinksNoRenameFlags) options.Environment["VNT_SHIM_NO_RENAME_FLAGS"] = "1";
  return options;
}

// Starts n runs at once and waits for all; their exit codes.
std::vector<int> RunAtOnce(const std::string& installed, const tRunOptions& options, int n) {
  std::vector<int> pids, codes;
  for (int i = 0; i < n; ++i) pids.push_back(StartInstalled(installed, options));
  for (int pid : pids) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
      codes.push_back(-1);
      continue;
    }
    codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  return codes;
}

// The files of dir, by name, with their bytes.
std::map<std::string, std::string> FilesIn(const tTempDir& dir, const std::string& sub) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir / sub))
    files[entry.path().filename().string()] = dir.Read(sub + "/" + entry.path().filename().string());
  return files;
}

bool IsTemporary(const std::string& name) {
  return name.rfind("vnt", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp";
}

class DeliveryRace : public testing::TestWithParam<tRaceCase> {};

}  // namespace

// With a frozen clock every run writes the same bytes but for the process
// part of its MSGID serial: each file must be whole, and each run must have
// added its own.
TEST_P(DeliveryRace, TenRunsAtOnceLoseAndOverwriteNothing) {
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");
  const tRaceCase& c = GetParam();
  tTempDir dir;
  dir.Write("VNT.CTL", Control(c.Kind.AreaPath));
  dir.Write("VNT.TPL", Template(200));
  dir.Write("outbound/139C0002.CUT", std::string(100, 'n'));
  dir.MakeDir("mail");
  const std::string installed = InstallProgram(VNT32_PROGRAM, dir.Path());

  // The bytes of one delivery, made alone.
  tRunOptions options = Options(c.System);
  ASSERT_EQ(RunInstalled(installed, options).ExitCode, 0);
  std::map<std::string, std::string> files = FilesIn(dir, "mail");
  ASSERT_EQ(files.size(), 1u);
  const std::string expected = WithoutProcessParts(files.begin()->second);
  ASSERT_GT(expected.size(), 4000u);

  for (int round = 1; round <= Rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<int> codes = RunAtOnce(installed, options, RunsAtOnce);
    EXPECT_EQ(codes, std::vector<int>(RunsAtOnce, 0));
    files = FilesIn(dir, "mail");
    ASSERT_EQ(files.size(), c.Kind.Counted ? size_t(1 + round * RunsAtOnce) : 1u);
    for (const auto& [name, bytes] : files) {
      EXPECT_FALSE(IsTemporary(name)) << name;
      ASSERT_EQ(WithoutProcessParts(bytes), expected) << name << " is not one whole delivery";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, DeliveryRace,
    testing::Values(tRaceCase{Netmail, fsLinks}, tRaceCase{AreaMsg, fsLinks}, tRaceCase{Packet, fsLinks},
                    tRaceCase{File, fsLinks}, tRaceCase{Netmail, fsNoLinks}, tRaceCase{Packet, fsNoLinks},
                    tRaceCase{Netmail, fsNoLinksNoRenameFlags}, tRaceCase{AreaMsg, fsNoLinksNoRenameFlags},
                    tRaceCase{Packet, fsNoLinksNoRenameFlags}, tRaceCase{File, fsNoLinksNoRenameFlags}),
    RaceName);

// Runs killed at random moments leave no partial message under a final
// name, and what they leave never stops the next delivery; temporary files
// of runs that are gone are removed once they are a minute old.
TEST(DeliveryKilled, LeftoversNeverStopALaterDelivery) {
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");
  tTempDir dir;
  dir.Write("VNT.CTL", Control("NETMAIL mail"));
  dir.Write("VNT.TPL", Template(20000));
  dir.Write("outbound/139C0002.CUT", std::string(100, 'n'));
  dir.MakeDir("mail");
  // Old-style names of earlier versions never block either.
  for (int i = 0; i < 100; ++i) dir.Write("mail/vnt" + std::to_string(i) + ".tmp", "old");
  const std::string installed = InstallProgram(VNT32_PROGRAM, dir.Path());
  const tRunOptions options = Options(fsLinks);

  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(RunInstalled(installed, options).ExitCode, 0);
  const long long runTime = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - started).count();
  const std::string expected = WithoutProcessParts(dir.Read("mail/2.msg"));
  ASSERT_FALSE(expected.empty());

  std::mt19937 random(20261220);
  std::uniform_int_distribution<long long> moment(0, runTime + runTime / 4);
  for (int i = 0; i < 40; ++i) {
    const int pid = StartInstalled(installed, options);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  size_t messages = 0;
  std::vector<std::string> leftovers;
  for (const auto& [name, bytes] : FilesIn(dir, "mail")) {
    if (IsTemporary(name)) {
      if (name.find('-') != std::string::npos) leftovers.push_back(name);
      continue;
    }
    ++messages;
    EXPECT_EQ(WithoutProcessParts(bytes), expected) << name << " is not one whole message";
  }
  RecordProperty("leftovers", int(leftovers.size()));

  ASSERT_EQ(RunInstalled(installed, options).ExitCode, 0);
  EXPECT_EQ(WithoutProcessParts(dir.Read("mail/" + std::to_string(messages + 1) + ".msg")), expected);
  for (const std::string& name : leftovers) EXPECT_TRUE(std::filesystem::exists(dir / ("mail/" + name)));

  // A minute later they go with the next delivery; the old-style names and
  // a name of a live process stay.
  const std::string live = TemporaryFileName(PosixMachinePart(), static_cast<unsigned long>(getpid()), 0);
  dir.Write("mail/" + live, "still writing");
  const long long past = static_cast<long long>(time(nullptr)) - 120;
  for (const std::string& name : leftovers) ASSERT_TRUE(SetFileTime(dir / ("mail/" + name), past));
  ASSERT_TRUE(SetFileTime(dir / ("mail/" + live), past));
  ASSERT_EQ(RunInstalled(installed, options).ExitCode, 0);
  for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(dir / ("mail/" + name)));
  EXPECT_TRUE(std::filesystem::exists(dir / ("mail/" + live)));
  EXPECT_TRUE(std::filesystem::exists(dir / "mail/vnt99.tmp"));
}

// The lines of a log, sorted.
std::multiset<std::string> LinesOf(const std::string& log, size_t& rest) {
  std::multiset<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
    lines.insert(log.substr(start, end - start));
  rest = log.size() - start;
  return lines;
}

// Twelve runs started at once append to one log that does not exist yet:
// the log holds every line of every run, each whole (with a frozen clock
// each run writes the same lines).
TEST(SharedLog, ParallelRunsKeepEveryLineWhole) {
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");
  tTempDir dir;
  dir.Write("VNT.CTL", Control("FILE queue.txt"));
  dir.Write("VNT.TPL", Template(5));
  for (int i = 0; i < 30; ++i) {
    char name[32];
    snprintf(name, sizeof name, "outbound/139C%04X.CUT", i + 1);
    dir.Write(name, std::string(100, 'n'));
  }
  const std::string installed = InstallProgram(VNT32_PROGRAM, dir.Path());
  ASSERT_EQ(RunInstalled(installed, Options(fsLinks)).ExitCode, 0);
  size_t rest = 0;
  const std::multiset<std::string> once = LinesOf(dir.Read("VNT.LOG"), rest);
  ASSERT_GT(once.size(), 40u);
  constexpr int Runs = 12;
  std::multiset<std::string> expected;
  for (int i = 0; i < Runs; ++i) expected.insert(once.begin(), once.end());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::filesystem::remove(dir / "VNT.LOG");
    EXPECT_EQ(RunAtOnce(installed, Options(fsLinks), Runs), std::vector<int>(Runs, 0));
    const std::string log = dir.Read("VNT.LOG");
    EXPECT_TRUE(LinesOf(log, rest) == expected) << log;
    EXPECT_EQ(rest, 0u) << "the log ends inside a line";
    // Each header block in one piece.
    const std::string header = "\n20.12.26 12:00:00 Vantor  V 2.11 (full 32 bits / 64 bits comp)\n" +
                               HostText(std::string(77, '\xC4')) + "\n";
    size_t headers = 0;
    for (size_t at = log.find(header); at != std::string::npos; at = log.find(header, at + 1)) ++headers;
    EXPECT_EQ(headers, size_t(Runs));
  }
}

// A power loss right after "Complete!" cannot take the new name away: the
// file reaches the disk before its rename, the directory after it.
TEST(DeliveryDurability, DirectoryIsSyncedAfterTheRename) {
  VNT_REQUIRE_TOOL(!FakeTimeLibrary().empty(), "faketime");
  for (const tKind& kind : {Netmail, Packet, File}) {
    for (tFileSystem system : {fsNoLinks, fsNoLinksNoRenameFlags}) {
      SCOPED_TRACE(std::string(kind.Name) + SystemName(system));
      tTempDir dir;
      dir.Write("VNT.CTL", Control(kind.AreaPath, "LOGSTATE CONSOLE\r\n"));
      dir.Write("VNT.TPL", Template(3));
      dir.MakeDir("outbound");
      dir.MakeDir("mail");
      tRunOptions options = Options(system);
      options.Environment["VNT_SHIM_TRACE"] = dir / "trace";
      ASSERT_EQ(RunInstalled(InstallProgram(VNT32_PROGRAM, dir.Path()), options).ExitCode, 0);
      EXPECT_EQ(dir.Read("trace"), "fsync file\nrename\nfsync directory\n");
    }
  }
}
