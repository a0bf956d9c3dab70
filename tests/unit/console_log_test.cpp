/*
 * Checks the byte stream that reaches the console and the log file, and what happens when a log
 * can't be opened or written. Console tests compare two records of the test host: Console holds
 * the shown text and Transcript also the colour escapes. Log tests follow the order OpenLog,
 * LogLine, CloseLog and then read the file or device back. The log is one shared state, which
 * LogStatus shows and FatalError closes. Later tests use links, FIFOs and devices to pin which
 * files a log may write to; some of them need root.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver/console.h"
#include "driver/fatal.h"
#include "driver/log.h"
#include "driver/troubles.h"
#include "driver/run.h"
#include "support/run_program.h"
#include "support/test_devices.h"
#include "support/test_platform.h"

namespace {
// Uses lstat so that a link is reported as a link and not as the file it names. A failure gives 0,
// which matches none of the file types tested for.
mode_t FileMode(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}
// An escape is a zero byte followed by the colour attribute. The zero is built by count because a
// string literal would end at it.
std::string Esc(uint8_t a) { return std::string(1, '\0') + static_cast<char>(a); }
const std::string Rule(77, '\xC4');
}  // namespace

// The return to grey is written before the line end, so the colour of one text does not run into
// the next line.
TEST(Console, EscapesSwitchColoursAndEndInGrey) {
  tTestEnvironment env;
  WriteColouredLine(Esc(0x0E) + "a" + Esc(0x1B) + "b");
  EXPECT_EQ(env.Host.Console, "ab\r\n");
  EXPECT_EQ(env.Host.Transcript, Esc(0x0E) + "a" + Esc(0x1B) + "b" + Esc(0x07) + "\r\n");
  EXPECT_EQ(TextAttribute(), 0x07);
}

TEST(Console, OnlyEscapesShowNothingAndTrailingEscapeIsIgnored) {
  tTestEnvironment env;
  WriteColoured(Esc(0x0C) + Esc(0x0D));
  // The explicit length of 2 keeps the zero byte in the string. It is the start of an escape whose
  // attribute is missing.
  WriteColoured(std::string("x\0", 2));
  WriteColoured("");
  EXPECT_EQ(env.Host.Console, "x");
  EXPECT_EQ(TextAttribute(), 0x07);
}

TEST(Console, TextsAreCutAt255BytesEscapesIncluded) {
  // An escape uses two of the 255 bytes, so 253 letters remain after one. In the last row the zero
  // byte is the 255th and its attribute lies beyond the cut, so it is dropped like a trailing
  // escape and the d is lost too.
  const struct { std::string Text; std::string Shown; } cases[] = {
      {std::string(255, 'a'), std::string(255, 'a')},
      {std::string(300, 'a'), std::string(255, 'a')},
      {Esc(0x0E) + std::string(300, 'b'), std::string(253, 'b')},
      {std::string(254, 'c') + Esc(0x0C) + "d", std::string(254, 'c')},
  };
  for (const auto& c : cases) {
    tTestEnvironment env;
    WriteColouredLine(c.Text);
    EXPECT_EQ(env.Host.Console, c.Shown + "\r\n") << c.Text.size();
    EXPECT_EQ(TextAttribute(), 0x07);
  }
  tTestEnvironment env;
  EXPECT_THROW(FatalError("Can't open template file /" + std::string(300, 't'), 14), tTerminated);
  // The limit covers the colour escape with 2 bytes, the warning prefix with 5, the message up to
  // the slash with 26 and then 222 letters, together 255. The line end and the bells come on top.
  EXPECT_EQ(env.Host.Console, "   \x10 Can't open template file /" + std::string(222, 't') + "\r\n\a\a");
}

TEST(Console, BackgroundBit7Ignored) {
  tTestEnvironment env;
  WriteColoured(Esc(0xF1) + "z");
  // 0xF1 without bit 7 is 0x71.
  EXPECT_EQ(env.Host.Transcript.substr(0, 3), Esc(0x71) + "z");
}

TEST(Banner, BytesOfBothBuilds) {
  tTestEnvironment env;
  WriteBanner();
  WriteMemoryLine();
  EXPECT_EQ(env.Host.Console,
            " Vantor (WinNT)  V 2.11 (full 32 bits / 64 bits comp)\r\n"
            " \xFE Available free memory 1.234.567 bytes\r\n");
  EXPECT_EQ(env.Host.Transcript.substr(0, 10), Esc(0x0E) + " Vantor " );
}

// The file gets an empty line, a header with a two-digit year, a rule, the texts, and a second
// rule followed by an empty line. lfDebug lets levels 0 and 1 through, so "two" is missing.
// Nothing is echoed on the console.
TEST(Log, FileHeaderLinesAndClosingRule) {
  tTestEnvironment env;
  tTempDir dir;
  env.Host.Now = {1999, 11, 15, 14, 5, 9, 1};
  OpenLog(dir / "VNT.LOG", lsRewrite, lfDebug);
  LogLine("zero", 0);
  LogLine("one", 1);
  LogLine("two", 2);
  CloseLog();
  EXPECT_EQ(dir.Read("VNT.LOG"),
            "\r\n15.11.99 14:05:09 Vantor  V 2.11 (full 32 bits / 64 bits comp)\r\n" + Rule +
                "\r\n14:05:09 zero\r\n14:05:09 one\r\n" + Rule + "\r\n\r\n");
  EXPECT_EQ(env.Host.Console, "");
}

// Just the time follows the setting; the header in the test above has dots in its date while the
// time uses colons.
TEST(Log, TimeTakesTheSeparatorOfTheRegionalSettings) {
  tTestEnvironment env;
  env.Host.Separator = '.';
  env.Host.Now = {1999, 11, 15, 14, 5, 9, 1};
  EXPECT_EQ(TimeText(), "14.05.09");
  EXPECT_EQ(DateText(), "15.11.99");
}

TEST(Log, LevelsOfEachFormat) {
  const struct { tLogFormat Format; int Lines; } cases[] = {
      {lfNormal, 1}, {lfDebug, 2}, {lfDetail, 3}, {lfAll, 3}};
  for (const auto& c : cases) {
    tTestEnvironment env;
    tTempDir dir;
    OpenLog(dir / "L", lsRewrite, c.Format);
    for (int level = 0; level <= 2; ++level) LogLine("x", level);
    CloseLog();
    const std::string log = dir.Read("L");
    size_t count = 0;
    // The x after the time keeps the header, which also has 12:00:00 in it, out of the count.
    for (size_t p = log.find("12:00:00 x"); p != std::string::npos; p = log.find("12:00:00 x", p + 1)) ++count;
    EXPECT_EQ(count, static_cast<size_t>(c.Lines));
  }
}

TEST(Log, AppendKeepsRewriteEmptiesAppendCreates) {
  tTestEnvironment env;
  tTempDir dir;
  dir.Write("A.LOG", "old\r\n");
  dir.Write("R.LOG", "old\r\n");
  OpenLog(dir / "A.LOG", lsAppend, lfNormal);
  CloseLog();
  OpenLog(dir / "R.LOG", lsRewrite, lfNormal);
  CloseLog();
  OpenLog(dir / "NEW.LOG", lsAppend, lfNormal);
  CloseLog();
  // The seven characters are the old line and the empty line that starts a new section, so
  // appending leaves the earlier text in front.
  EXPECT_EQ(dir.Read("A.LOG").substr(0, 7), "old\r\n\r\n");
  EXPECT_EQ(dir.Read("R.LOG").substr(0, 2), "\r\n");
  EXPECT_NE(dir.Read("NEW.LOG").find(Rule), std::string::npos);
}

TEST(Log, ConsoleModeWritesNoFile) {
  tTestEnvironment env;
  tTempDir dir;
  OpenLog(dir / "VNT.LOG", lsConsole, lfNormal);
  LogLine(std::string(300, 'y'), 0);
  CloseLog();
  EXPECT_FALSE(env.Host.EntryExists(dir / "VNT.LOG"));
  const std::string header = "20.12.26 12:00:00 Vantor  V 2.11 (full 32 bits / 64 bits comp)\r\n";
  // The 255 bytes of a console text include 9 for the time with its blank and 4 that show nothing,
  // which leaves 242 of the 300 letters.
  const std::string line = "12:00:00 " + std::string(255 - 4 - 9, 'y') + "\r\n";
  EXPECT_EQ(env.Host.Console, header + Rule + "\r\n" + line + Rule + "\r\n");
  EXPECT_EQ(env.Host.Transcript.substr(0, 2), Esc(0x0E));
}

// CR and LF are replaced one by one, so CRLF gives two question marks. Without that, the first
// text would put a second line with a time of its own into the log. Other control characters go
// through unchanged.
TEST(Log, LineEndsInsideATextReachTheFileAsQuestionMarks) {
  tTestEnvironment env;
  tTempDir dir;
  OpenLog(dir / "VNT.LOG", lsRewrite, lfNormal);
  LogLine("A\r\n12:00:00 Complete!.7", 0);
  LogLine("B\nC\rD\x1b[2J\a", 0);
  CloseLog();
  const std::string log = dir.Read("VNT.LOG");
  // The body starts after the first rule and its two line end bytes, and the search from the back
  // finds the closing rule.
  const size_t body = log.find(Rule) + Rule.size() + 2;
  EXPECT_EQ(log.substr(body, log.rfind(Rule) - body),
            "12:00:00 A??12:00:00 Complete!.7\r\n12:00:00 B?C?D\x1b[2J\a\r\n");
}

TEST(Log, ConsoleKeepsLineEndsOfATextAsTheyAre) {
  tTestEnvironment env;
  OpenLog("", lsConsole, lfNormal);
  LogLine("A\r\nB", 0);
  EXPECT_NE(env.Host.Console.find("12:00:00 A\r\nB\r\n"), std::string::npos);
}

// LogLine and CloseLog may still be called after a failed OpenLog. They add nothing, so the
// console holds just the two warnings.
TEST(Log, UnopenableFileDisablesTheLog) {
  tTestEnvironment env;
  OpenLog("/nonexistent-dir/VNT.LOG", lsAppend, lfNormal);
  LogLine("lost", 0);
  CloseLog();
  const std::string warn = Esc(0x06) + "   \x10 ";
  EXPECT_EQ(env.Host.Console,
            "   \x10 Can't create Log-file: /nonexistent-dir/VNT.LOG: No such file or directory\r\n"
            "   \x10 Log is desabled\r\n");
  EXPECT_EQ(env.Host.Warnings, env.Host.Console);
  EXPECT_FALSE(LogStatus().LogEnabled);
  EXPECT_TRUE(TroublesMet());
}

TEST(Log, FailedWriteTurnsTheLogOff) {
  tTempDir dir;
  // A device of the test's own that refuses every write, as /dev/full does.
  if (!MakeDeviceLike(dir / "full", "/dev/full")) {
    if (UnderCi()) FAIL() << "CI runs as root, which can make a device";
    GTEST_SKIP() << "only root can make a device";
  }
  tTestEnvironment env;
  // OpenLog writes the header itself, so the refusal shows up here and no LogLine is needed to
  // turn the log off.
  OpenLog(dir / "full", lsRewrite, lfNormal);
  EXPECT_FALSE(LogStatus().LogEnabled);
  EXPECT_EQ(env.Host.Console,
            "   \x10 Can't write to Log-file: " + dir / "full" + ": No space left on device\r\n"
            "   \x10 Log is desabled\r\n");
  EXPECT_TRUE(TroublesMet());
  EXPECT_TRUE(S_ISCHR(FileMode(dir / "full")));
}

// A device (LOGFILE /dev/null keeps no log) and a FIFO with a reader get
// the log as they are; both stay what they are.
TEST(Log, DeviceAndFifoAreWrittenAsTheyAre) {
  tTestEnvironment env;
  tTempDir dir;
  tTestTerminal terminal;
  ASSERT_TRUE(terminal.Ok());
  for (tLogState state : {lsAppend, lsRewrite}) {
    OpenLog(terminal.Path(), state, lfNormal);
    EXPECT_TRUE(LogStatus().LogEnabled);
    LogLine("to the device", 0);
    CloseLog();
    const std::string got = terminal.Received();
    EXPECT_EQ(got.substr(0, 20), "\r\n20.12.26 12:00:00 ");
    EXPECT_NE(got.find("12:00:00 to the device\r\n" + Rule + "\r\n\r\n"), std::string::npos) << got;
  }
  EXPECT_EQ(env.Host.Console, "");
  EXPECT_TRUE(S_ISCHR(FileMode(terminal.Path())));

  const std::string fifo = dir / "log.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening for reading would wait for a writer without O_NONBLOCK. The reader has to be there
  // before OpenLog, since a FIFO can't be opened for writing alone at once unless someone reads
  // it.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  OpenLog(fifo, lsAppend, lfNormal);
  LogLine("through the fifo", 0);
  CloseLog();
  char buffer[1024];
  // The log is already closed, so its text is waiting in the pipe. A failed read gives -1, which
  // the string below must not take as a length.
  const ssize_t n = read(reader, buffer, sizeof buffer);
  close(reader);
  const std::string got(buffer, n > 0 ? size_t(n) : 0);
  EXPECT_EQ(got.substr(0, 20), "\r\n20.12.26 12:00:00 ");
  EXPECT_NE(got.find("12:00:00 through the fifo\r\n" + Rule + "\r\n\r\n"), std::string::npos);
  EXPECT_TRUE(S_ISFIFO(FileMode(fifo)));
  EXPECT_EQ(env.Host.Console, "");
}

// A link planted by another user (the log directory may be writable for
// others) is not followed: a root run would otherwise empty the file it
// names. A link of root is followed.
TEST(Log, LinkOfAnotherUserIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  tTestEnvironment env;
  tTempDir dir;
  dir.Write("secret", "root only");
  chmod((dir / "secret").c_str(), 0600);
  ASSERT_EQ(symlink((dir / "secret").c_str(), (dir / "VNT.LOG").c_str()), 0);
  // lchown changes the owner of the link itself; chown would follow it and give away the file it
  // names.
  ASSERT_EQ(lchown((dir / "VNT.LOG").c_str(), 65534, 65534), 0);
  // Also where that user owns the directory, as a service user owns its
  // log directory.
  dir.MakeDir("theirs");
  ASSERT_EQ(chown((dir / "theirs").c_str(), 65534, 65534), 0);
  ASSERT_EQ(symlink((dir / "secret").c_str(), (dir / "theirs/VNT.LOG").c_str()), 0);
  ASSERT_EQ(lchown((dir / "theirs/VNT.LOG").c_str(), 65534, 65534), 0);
  for (const std::string& log : {dir / "VNT.LOG", dir / "theirs/VNT.LOG"}) {
    for (tLogState state : {lsRewrite, lsAppend}) {
      // Cleared in each round, so that the warning found at the very start belongs to this round.
      env.Host.Console.clear();
      OpenLog(log, state, lfNormal);
      LogLine("lost", 0);
      CloseLog();
      EXPECT_EQ(dir.Read("secret"), "root only") << log;
      EXPECT_EQ(env.Host.Console.rfind("   \x10 Can't create Log-file", 0), 0u) << log;
    }
  }

  env.Host.Console.clear();
  ASSERT_EQ(lchown((dir / "VNT.LOG").c_str(), 0, 0), 0);
  OpenLog(dir / "VNT.LOG", lsAppend, lfNormal);
  LogLine("kept", 0);
  CloseLog();
  // "root only" is followed directly by the line end that opens an appended section. The link is
  // expected to remain, so the log was written through it.
  EXPECT_EQ(dir.Read("secret").substr(0, 11), "root only\r\n");
  EXPECT_NE(dir.Read("secret").find("12:00:00 kept\r\n"), std::string::npos);
  EXPECT_TRUE(S_ISLNK(FileMode(dir / "VNT.LOG")));
  EXPECT_EQ(env.Host.Console, "");
}

// The test does not call CloseLog, so the closing rule in the file shows that FatalError closed
// the log before it threw.
TEST(Fatal, MessageLogClosedTwoBells) {
  tTestEnvironment env;
  tTempDir dir;
  OpenLog(dir / "VNT.LOG", lsRewrite, lfNormal);
  try {
    FatalError("boom", 14);
    FAIL();
  } catch (const tTerminated& t) {
    EXPECT_EQ(t.Code, 14);
  }
  EXPECT_EQ(env.Host.Console, "   \x10 boom\r\n\a\a");
  EXPECT_NE(dir.Read("VNT.LOG").find(Rule + "\r\n\r\n"), std::string::npos);
}

// Without a message there is no warning prefix and no line end either.
TEST(Fatal, EmptyMessageOnlyBells) {
  tTestEnvironment env;
  EXPECT_THROW(FatalError("", 23), tTerminated);
  EXPECT_EQ(env.Host.Console, "\a\a");
}

// A FIFO log swapped for a link between the look at it and the open: the
// file the link names is not written.
TEST(Log, FifoSwappedForALinkIsNotFollowed) {
  tTestEnvironment env;
  tTempDir dir;
  const std::string fifo = dir / "log.fifo", link = dir / "swap-in";
  dir.Write("secret", "root only");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(symlink((dir / "secret").c_str(), link.c_str()), 0);
  bool swapped = false;
  // The hook runs when the host has resolved the path, which is the moment between look and open.
  // rename replaces the FIFO in one step, and the flag limits the swap to the first time this path
  // comes by.
  env.Host.AfterResolve = [&](const std::string& resolved) {
    if (swapped || resolved != fifo) return;
    swapped = true;
    ASSERT_EQ(rename(link.c_str(), fifo.c_str()), 0);
  };
  OpenLog(fifo, lsAppend, lfNormal);
  LogLine("lost", 0);
  CloseLog();
  close(reader);
  // Without this check the test would also pass if the hook had not run and nothing had been
  // swapped.
  EXPECT_TRUE(swapped);
  EXPECT_EQ(dir.Read("secret"), "root only");
  EXPECT_EQ(env.Host.Console.rfind("   \x10 Can't create Log-file", 0), 0u);
}
