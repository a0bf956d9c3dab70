// Files read ahead beside the scan: what is taken is exactly what the file
// held, anything else is left to the caller.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/read_ahead.h"
#include "support/test_platform.h"

namespace {

// Content(0) is "0", Content(27) is 27 times 'b' followed by "27", and Content(97) is just "97".
// The number at the end makes the bytes of each file differ from those of the others, so a buffer
// handed out for the wrong name shows up.
std::string Content(int i) { return std::string(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26)) + std::to_string(i); }

std::string Name(int i) { return "F" + std::to_string(i) + ".FLO"; }

int OpenDir(const tTempDir& dir) { return ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

TEST(ReadAhead, WholeFilesOnly) {
  tTempDir dir;
  dir.Write("small", "abc\r\n");
  dir.Write("empty", "");
  // The test passes 10 as the size limit: a file of exactly 10 bytes is still whole, one of 11 is
  // refused rather than cut short.
  dir.Write("limit", std::string(10, 'x'));
  dir.Write("over", std::string(11, 'x'));
  dir.MakeDir("sub");
  // Nobody writes to this FIFO, so an ordinary blocking open for reading would wait without end;
  // the case also shows that the call comes back.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  ASSERT_EQ(symlink((dir / "small").c_str(), (dir / "link").c_str()), 0);
  struct tCase {
    const char* Name;
    bool Whole;
    std::string Bytes;
  };
  const tCase cases[] = {
      {"small", true, "abc\r\n"}, {"empty", true, ""},  {"limit", true, std::string(10, 'x')},
      {"over", false, ""},        {"sub", false, ""},   {"fifo", false, ""},
      {"link", true, "abc\r\n"},  {"missing", false, ""},
  };
  const int fd = OpenDir(dir);
  ASSERT_GE(fd, 0);
  // Shared by all cases on purpose, while bytes is new for each: the 5 bytes left from "small"
  // must not turn up in "empty".
  std::string scratch;
  for (const tCase& c : cases) {
    std::string bytes;
    EXPECT_EQ(ReadWholeFileAt(fd, c.Name, 10, scratch, bytes), c.Whole) << c.Name;
    if (c.Whole) {
      EXPECT_EQ(bytes, c.Bytes) << c.Name;
    }
  }
  ::close(fd);
}

TEST(ReadAhead, ThreadsBesideTheScan) {
  // A first argument of 63 gives no threads even with 8 as the second. From 64 on the second
  // decides: 1 gives none, 2 gives one, and 16 gives three.
  EXPECT_EQ(ReadAheadThreadsFor(63, 8), 0u);
  EXPECT_EQ(ReadAheadThreadsFor(64, 1), 0u);
  EXPECT_EQ(ReadAheadThreadsFor(64, 2), 1u);
  EXPECT_EQ(ReadAheadThreadsFor(100000, 16), 3u);
}

class tReadAheadTest : public ::testing::Test {
 protected:
  static constexpr int Count = 1500;  // more than the window
  tTempDir Dir;
  std::vector<tExpectedEntry> Names;
  void SetUp() override {
    for (int i = 0; i < Count; ++i) {
      // Names gets the entries in the order in which the tests later take them, which is what the
      // reader goes by.
      Dir.Write(Name(i), Content(i));
      Names.push_back({Name(i), false});
    }
  }
  std::unique_ptr<tReadAhead> Start(unsigned threads) {
    // The prefix ends in a slash so that prefix and name together equal the path the tests give to
    // Take. The names are all plain files, so no filter for listed directories is needed.
    return std::make_unique<tReadAhead>(OpenDir(Dir), Dir.Path() + "/", Names, nullptr, threads);
  }
};

// A file that no thread has come to yet is left to the caller, which is
// then ahead of the threads: whether a file is taken depends on the timing,
// what is taken does not.
TEST_F(tReadAheadTest, TakenInOrder) {
  std::unique_ptr<tReadAhead> ahead = Start(3);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // most are read by then
  for (int i = 0; i < Count; ++i) {
    std::string bytes;
    // The pause above guarantees nothing, so a false here is no failure; the bytes are compared
    // only when the file was taken.
    if (ahead->Take(Dir / Name(i), bytes)) {
      ASSERT_EQ(bytes, Content(i)) << i;
    }
  }
}

TEST_F(tReadAheadTest, PassedOverOrUnknownFilesAreLeftToTheCaller) {
  std::unique_ptr<tReadAhead> ahead = Start(2);
  std::string bytes;
  EXPECT_FALSE(ahead->Take(Dir / "unknown.FLO", bytes));
  // The last part is the name of an expected entry, but the directory differs, so a match has to
  // cover the whole path.
  EXPECT_FALSE(ahead->Take(Dir.Path() + "/sub/" + Name(0), bytes));
  // Steps of 7 take 0, 7, 14 and so on, which passes over 1 to 6. By the end both names asked for
  // below lie behind the reader's position.
  for (int i = 0; i < Count; i += 7) {
    if (ahead->Take(Dir / Name(i), bytes)) {
      ASSERT_EQ(bytes, Content(i)) << i;
    }
  }
  EXPECT_FALSE(ahead->Take(Dir / Name(0), bytes));  // asked for already
  EXPECT_FALSE(ahead->Take(Dir / Name(3), bytes));  // passed over
}

TEST_F(tReadAheadTest, WithoutThreadsEverythingIsLeftToTheCaller) {
  std::unique_ptr<tReadAhead> ahead = Start(0);
  std::string bytes;
  // With no thread to read anything, Take has to answer false at once; waiting for an entry to
  // become ready would hang here.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(ahead->Take(Dir / Name(i), bytes)) << i;
}

TEST_F(tReadAheadTest, StoppedBeforeAnythingIsTaken) {
  // The object is destroyed right after its threads were asked for, whatever they are doing at
  // that moment. There is no expectation: a hang or a crash in the destructor is the failure, and
  // the rounds vary the timing.
  for (int round = 0; round < 20; ++round) Start(3).reset();
}

// Through the host layer: what the scan opens after announcing it.
TEST_F(tReadAheadTest, OpenedThroughTheHostLayer) {
  tTestEnvironment env;
  // The announced directory ends in a backslash, although the opens below use the path as Dir
  // gives it; the host layer has to match the two.
  env.Host.ExpectReads(Dir.Path() + "\\", Names, nullptr);
  for (int i = 0; i < Count; i += 2) {
    std::unique_ptr<tFile> file = env.Host.OpenFile(Dir / Name(i), tOpenMode::Read);
    ASSERT_TRUE(file) << i;
    // The longest content is 96 letters and 4 digits, so one read of 200 bytes gets the whole file
    // and the next one must report the end with 0.
    std::string bytes(200, '\0');
    const long n = file->Read(&bytes[0], bytes.size());
    ASSERT_GE(n, 0);
    bytes.resize(static_cast<size_t>(n));
    EXPECT_EQ(bytes, Content(i)) << i;
    char more;
    EXPECT_EQ(file->Read(&more, 1), 0);
  }
  env.Host.EndExpectedReads();
  EXPECT_TRUE(env.Host.OpenFile(Dir / Name(1), tOpenMode::Read));
}

bool IsFlo(const tFoundEntry& entry) {
  // The length test keeps size() - 4 from wrapping below zero and refuses a bare ".FLO". Of the
  // files made below, A.FLO passes, while the empty B.FLO and C.CUT do not.
  return entry.Size > 0 && entry.Name.size() > 4 && entry.Name.compare(entry.Name.size() - 4, 4, ".FLO") == 0;
}

// Directories listed ahead give the listing that the host would give, and
// the files of them that the test passes are read ahead as well.
TEST(ReadAhead, DirectoriesListedAheadWithTheFilesInThem) {
  tTestEnvironment env;
  tTempDir dir;
  std::vector<tExpectedEntry> expected;
  constexpr int Count = 300;
  for (int i = 0; i < Count; ++i) {
    const std::string sub = "D" + std::to_string(i) + ".PNT";
    dir.Write(sub + "/A.FLO", Content(i));
    dir.Write(sub + "/B.FLO", "");
    dir.Write(sub + "/C.CUT", std::string(static_cast<size_t>(i), 'c'));
    if (i % 5 == 0) dir.MakeDir(sub + "/E.FLO");
    expected.push_back({sub, true});
    // Holds Content(i + 1), not Content(i), so that it cannot be confused with the A.FLO of the
    // same round.
    dir.Write("F" + std::to_string(i) + ".FLO", Content(i + 1));
    expected.push_back({"F" + std::to_string(i) + ".FLO", false});
  }
  // What the host lists without reading ahead.
  std::vector<std::vector<tFoundEntry>> plain(Count);
  for (int i = 0; i < Count; ++i)
    ASSERT_EQ(env.Host.ListEntries(dir / ("D" + std::to_string(i) + ".PNT/*.*"), plain[i]), tListStatus::Ok);
  // A second host, so that nothing the first one did for the plain listings can help or disturb
  // the reading ahead.
  tTestEnvironment fresh;
  fresh.Host.ExpectReads(dir.Path() + "/", expected, IsFlo);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // most are read by then
  for (int i = 0; i < Count; ++i) {
    const std::string sub = dir / ("D" + std::to_string(i) + ".PNT");
    std::vector<tFoundEntry> entries;
    ASSERT_EQ(fresh.Host.ListEntries(sub + "/*.*", entries), tListStatus::Ok);
    // Must hold before the loop, which indexes both listings with the same k; the order of the
    // entries has to agree as well.
    ASSERT_EQ(entries.size(), plain[i].size()) << i;
    for (size_t k = 0; k < entries.size(); ++k) {
      EXPECT_EQ(entries[k].Name, plain[i][k].Name);
      EXPECT_EQ(entries[k].Attr, plain[i][k].Attr);
      EXPECT_EQ(entries[k].Size, plain[i][k].Size);
      EXPECT_EQ(entries[k].Stamp, plain[i][k].Stamp);
    }
    // B.FLO and C.CUT are refused by IsFlo, yet they must open with the right bytes all the same.
    for (const char* name : {"A.FLO", "B.FLO", "C.CUT"}) {
      std::unique_ptr<tFile> file = fresh.Host.OpenFile(sub + "/" + name, tOpenMode::Read);
      ASSERT_TRUE(file) << sub << name;
      std::string bytes(400, '\0');
      const long n = file->Read(&bytes[0], bytes.size());
      ASSERT_GE(n, 0);
      bytes.resize(static_cast<size_t>(n));
      const std::string want = name[0] == 'A' ? Content(i) : name[0] == 'B' ? "" : std::string(static_cast<size_t>(i), 'c');
      EXPECT_EQ(bytes, want) << sub << name;
    }
    if (i % 5 == 0) {
      // The name fits the filter but it is a directory, so opening it as a file has to fail.
      EXPECT_FALSE(fresh.Host.OpenFile(sub + "/E.FLO", tOpenMode::Read));
    }
    std::unique_ptr<tFile> flow = fresh.Host.OpenFile(dir / ("F" + std::to_string(i) + ".FLO"), tOpenMode::Read);
    ASSERT_TRUE(flow) << i;
    std::string bytes(400, '\0');
    bytes.resize(static_cast<size_t>(flow->Read(&bytes[0], bytes.size())));
    EXPECT_EQ(bytes, Content(i + 1)) << i;
  }
  fresh.Host.EndExpectedReads();
}

}  // namespace
