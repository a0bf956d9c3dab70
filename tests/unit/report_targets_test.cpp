// What a plain report's name may stand for: a symbolic link (the file it
// leads to is replaced, the link stays), a device or a FIFO (written as it
// is), a file whose permission bits stay; and how a failed delivery is told.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/test_devices.h"
#include "unit/report_test_support.h"

namespace {

const std::string Report = "line one\r\nline two\r\n";

std::string LinkText(const std::string& link) {
  std::error_code ignored;
  return std::filesystem::read_symlink(link, ignored).string();
}

bool IsLink(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

mode_t ModeOf(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

struct tLinkCase {
  const char* Name;
  std::vector<std::pair<const char*, const char*>> Links;  // link, what it names
  const char* Written;                                     // the file that gets the report
};

std::string LinkCaseName(const testing::TestParamInfo<tLinkCase>& info) { return info.param.Name; }

}  // namespace

class ReportTargets : public tDeliveryTest {
 protected:
  void Report2() { Lines({"line one", "line two"}); }
};

class ReportLinks : public tDeliveryTest, public testing::WithParamInterface<tLinkCase> {};

TEST_P(ReportLinks, TheLinkStaysAndTheFileItLeadsToGetsTheReport) {
  const tLinkCase& c = GetParam();
  Dir.MakeDir("real");
  Dir.MakeDir("elsewhere");
  Dir.Write("real/target.txt", "old report, longer than the new one");
  chmod((Dir / "real/target.txt").c_str(), 0640);
  for (const auto& [link, target] : c.Links)
    ASSERT_EQ(symlink(std::string(target).c_str(), (Dir / link).c_str()), 0) << link;
  Lines({"line one", "line two"});
  EXPECT_TRUE(Deliver(rkFile, Dir / c.Links.front().first));
  EXPECT_EQ(Dir.Read(c.Written), Report);
  for (const auto& [link, target] : c.Links) {
    EXPECT_TRUE(IsLink(Dir / link)) << link;
    EXPECT_EQ(LinkText(Dir / link), target);
  }
  EXPECT_EQ(LeftoverTemporaries(Dir.Path()), 0);
  EXPECT_EQ(NamesIn(Dir / "elsewhere").size(), std::string(c.Links.front().first).find("elsewhere") == 0 ? 1u : 0u);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Write report to disk", "Complete!"}));
  EXPECT_EQ(Env.Host.Console, "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReportLinks,
    testing::Values(
        tLinkCase{"InTheSameDirectory", {{"linked.txt", "real/target.txt"}}, "real/target.txt"},
        tLinkCase{"ThroughAChain", {{"a.txt", "b.txt"}, {"b.txt", "real/target.txt"}}, "real/target.txt"},
        tLinkCase{"FromAnotherDirectory", {{"elsewhere/linked.txt", "../real/target.txt"}}, "real/target.txt"},
        tLinkCase{"ToNothingYet", {{"linked.txt", "real/new.txt"}}, "real/new.txt"}),
    LinkCaseName);

TEST_F(ReportTargets, AbsoluteLinkAndKeptPermissionBits) {
  Dir.Write("target.txt", "old");
  chmod((Dir / "target.txt").c_str(), 0604);
  ASSERT_EQ(symlink((Dir / "target.txt").c_str(), (Dir / "linked.txt").c_str()), 0);
  Report2();
  EXPECT_TRUE(Deliver(rkFile, Dir / "linked.txt"));
  EXPECT_EQ(Dir.Read("target.txt"), Report);
  EXPECT_EQ(ModeOf(Dir / "target.txt") & 07777, 0604u);
  EXPECT_TRUE(IsLink(Dir / "linked.txt"));
}

// Only the permission bits: a set-user-id bit never reaches the new file.
TEST_F(ReportTargets, ReplacedFileKeepsItsPermissionBits) {
  for (const mode_t mode : {0600, 0640, 0664, 04750}) {
    SCOPED_TRACE(mode);
    Dir.Write("queue.txt", "old");
    chmod((Dir / "queue.txt").c_str(), mode);
    Report2();
    EXPECT_TRUE(Deliver(rkFile, Dir / "queue.txt"));
    EXPECT_EQ(Dir.Read("queue.txt"), Report);
    EXPECT_EQ(ModeOf(Dir / "queue.txt") & 07777, mode & 0777);
  }
}

TEST_F(ReportTargets, DeviceIsWrittenAndStaysADevice) {
  tTestTerminal terminal;
  ASSERT_TRUE(terminal.Ok());
  Report2();
  EXPECT_TRUE(Deliver(rkFile, terminal.Path()));
  EXPECT_EQ(terminal.Received(), Report);
  EXPECT_TRUE(S_ISCHR(ModeOf(terminal.Path())));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Write report to disk", "Complete!"}));
  EXPECT_EQ(LeftoverTemporaries(Dir.Path()), 0);
}

TEST_F(ReportTargets, FifoWithAReaderGetsTheReport) {
  const std::string fifo = Dir / "report.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Report2();
  EXPECT_TRUE(Deliver(rkFile, fifo));
  char buffer[256];
  const ssize_t n = read(reader, buffer, sizeof buffer);
  close(reader);
  EXPECT_EQ(std::string(buffer, n > 0 ? size_t(n) : 0), Report);
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
  EXPECT_EQ(NamesIn(Dir.Path()), Names({"VNT.LOG", "report.fifo"}));
}

// Nothing waits for a reader that never comes: the delivery fails at once.
TEST_F(ReportTargets, FifoWithoutAReaderIsAFailedDelivery) {
  const std::string fifo = Dir / "report.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Report2();
  EXPECT_FALSE(Deliver(rkFile, fifo));
  EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
  EXPECT_EQ(LogLines()[1], "\x10 Can't create report file " + fifo);
  EXPECT_EQ(Env.Host.Console, "   \x10 Can't create report file " + fifo + "\r\n");
}

// A link that another user planted where the report goes is not followed
// (a root run would otherwise replace whatever it names), also where that
// user owns the directory (a service user's report directory); a link of
// root there is.
TEST_F(ReportTargets, LinkOfAnotherUserIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  const uid_t other = 65534;
  Dir.Write("secret", "keep me");
  Dir.MakeDir("theirs");
  ASSERT_EQ(chown((Dir / "theirs").c_str(), other, other), 0);
  for (const char* dir : {"", "theirs/"}) {
    SCOPED_TRACE(dir);
    const std::string link = Dir / (std::string(dir) + "queue.txt");
    ASSERT_EQ(symlink((Dir / "secret").c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), other, other), 0);
    Report2();
    EXPECT_FALSE(Deliver(rkFile, link));
    EXPECT_EQ(Dir.Read("secret"), "keep me");
    EXPECT_TRUE(IsLink(link));
    const std::vector<std::string> lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\x10 Can't create report file " + link), lines.end());
  }

  const std::string link = Dir / "theirs/queue.txt";
  ASSERT_EQ(lchown(link.c_str(), 0, 0), 0);
  Report2();
  EXPECT_TRUE(Deliver(rkFile, link));
  EXPECT_EQ(Dir.Read("secret"), Report);
  EXPECT_TRUE(IsLink(link));
}

TEST_F(ReportTargets, DirectoryStaysAFailedDeliveryThroughALink) {
  Dir.MakeDir("reports");
  ASSERT_EQ(symlink("reports", (Dir / "queue.txt").c_str()), 0);
  Report2();
  EXPECT_FALSE(Deliver(rkFile, Dir / "queue.txt"));
  EXPECT_TRUE(NamesIn(Dir / "reports").empty());
  EXPECT_TRUE(IsLink(Dir / "queue.txt"));
}

// The console hears of a failed delivery unless the log is the console,
// where the log line says it already; an empty report is no failure.
TEST_F(ReportTargets, FailureIsShownOnTheConsoleOnce) {
  const std::string name = Dir / "nowhere/queue.txt";
  Report2();
  EXPECT_FALSE(Deliver(rkFile, name));
  EXPECT_EQ(Env.Host.Console, "   \x10 Can't create report file " + name + "\r\n");

  Env.Host.Console.clear();
  EXPECT_TRUE(Deliver(rkFile, name));
  EXPECT_EQ(Env.Host.Console, "");

  ResetLog();
  OpenLog(Dir / "VNT.LOG", lsConsole, lfNormal);
  Env.Host.Console.clear();
  Report2();
  EXPECT_FALSE(Deliver(rkNetmail, Dir / "nowhere"));
  const std::string& console = Env.Host.Console;
  const std::string text = "Can't create report file " + Dir / "nowhere/2.msg";
  EXPECT_NE(console.find("\x10 " + text), std::string::npos) << console;
  EXPECT_EQ(console.find(text), console.rfind(text)) << console;
}

// Standard output taken over by a file (a scheduler's ">> log"): the
// report is added at its end, the file is never replaced or emptied.
TEST_F(ReportTargets, OpenFileOfTheProcessIsAppendedTo) {
  Dir.Write("cron.log", "earlier output\n");
  const int fd = open((Dir / "cron.log").c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  Report2();
  EXPECT_TRUE(Deliver(rkFile, "/proc/self/fd/" + std::to_string(fd)));
  close(fd);
  EXPECT_EQ(Dir.Read("cron.log"), "earlier output\n" + Report);
  EXPECT_EQ(NamesIn(Dir.Path()), Names({"VNT.LOG", "cron.log"}));
}

// The limit of 255 characters holds for the configured name, not for the
// name that its link leads to.
TEST_F(ReportTargets, LinkMayLeadToALongerName) {
  std::string deep = Dir.Path();
  while (deep.size() < 300) deep += "/" + std::string(40, 'd');
  std::filesystem::create_directories(deep);
  ASSERT_EQ(symlink((deep + "/queue.txt").c_str(), (Dir / "queue.txt").c_str()), 0);
  Report2();
  EXPECT_TRUE(Deliver(rkFile, Dir / "queue.txt"));
  EXPECT_EQ(Dir.Read(deep.substr(Dir.Path().size() + 1) + "/queue.txt"), Report);
}

// A FIFO that another user swaps for something else between the look at
// it and the open (a link to a file, a second name of a file, another
// FIFO) gets nothing written: what is opened must be what was looked at.
struct tSwapCase {
  const char* Name;
  void (*Plant)(const tTempDir& dir, const std::string& swapIn);
};

class SwappedTarget : public tDeliveryTest, public testing::WithParamInterface<tSwapCase> {};

TEST_P(SwappedTarget, NothingIsWrittenThroughWhatWasSwappedIn) {
  const std::string fifo = Dir / "report.fifo", swapIn = Dir / "swap-in";
  Dir.Write("secret", "keep me");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  GetParam().Plant(Dir, swapIn);
  bool swapped = false;
  Env.Host.AfterResolve = [&](const std::string& resolved) {
    if (swapped || resolved != fifo) return;
    swapped = true;
    ASSERT_EQ(rename(swapIn.c_str(), fifo.c_str()), 0);
  };
  Lines({"line one", "line two"});
  EXPECT_FALSE(Deliver(rkFile, fifo));
  EXPECT_TRUE(swapped);
  EXPECT_EQ(Dir.Read("secret"), "keep me");
  char buffer[256];
  EXPECT_LE(read(reader, buffer, sizeof buffer), 0);
  close(reader);
  const std::vector<std::string> lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\x10 Can't create report file " + fifo), lines.end());
}

const tSwapCase SwapCases[] = {
    {"LinkToAFile",
     [](const tTempDir& dir, const std::string& swapIn) {
       ASSERT_EQ(symlink((dir / "secret").c_str(), swapIn.c_str()), 0);
     }},
    {"SecondNameOfAFile",
     [](const tTempDir& dir, const std::string& swapIn) {
       ASSERT_EQ(link((dir / "secret").c_str(), swapIn.c_str()), 0);
     }},
    {"AnotherFifo",
     [](const tTempDir&, const std::string& swapIn) {
       ASSERT_EQ(mkfifo(swapIn.c_str(), 0600), 0);
       // With a reader, so that only the check can refuse it.
       ASSERT_GE(open(swapIn.c_str(), O_RDONLY | O_NONBLOCK), 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Swaps, SwappedTarget, testing::ValuesIn(SwapCases),
                         [](const testing::TestParamInfo<tSwapCase>& swap) { return swap.param.Name; });

// The permission bits of the replaced file go to the temporary file only:
// when another user (the report directory is theirs) swaps that name for a
// link before the rename, the file it names keeps its bits.
TEST_F(ReportTargets, PermissionBitsNeverReachAFileThroughASwappedName) {
  Dir.Write("secret", "keep me");
  chmod((Dir / "secret").c_str(), 0600);
  Dir.Write("queue.txt", "old");
  chmod((Dir / "queue.txt").c_str(), 0666);
  bool swapped = false;
  Env.Host.BeforeRename = [&](const std::string& from, const std::string&) {
    swapped = rename(from.c_str(), (from + ".moved").c_str()) == 0 &&
              symlink((Dir / "secret").c_str(), from.c_str()) == 0;
  };
  Report2();
  Deliver(rkFile, Dir / "queue.txt");
  EXPECT_TRUE(swapped);
  EXPECT_EQ(ModeOf(Dir / "secret") & 07777, 0600u);
  EXPECT_EQ(Dir.Read("secret"), "keep me");
}
