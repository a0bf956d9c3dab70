// Files read and directories listed ahead in runs on the scan's own thread,
// when there are no helper threads: what is taken is what the entry held
// when its run was read, or the failure met, as the scan's own open and
// read would have given them at that moment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/run_reads.h"
#include "support/test_platform.h"

namespace {

std::string Content(int i) {
  return std::string(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26)) + std::to_string(i);
}

std::string Rewritten(int i) { return "rewritten " + std::to_string(i); }

std::string Name(int i) { return "F" + std::to_string(i) + ".FLO"; }

std::string Kind(const tReadResult& result) {
  switch (result.Kind) {
    case tReadResult::NotRead: return "not read";
    case tReadResult::Read: return result.Error ? "read, then error " + std::to_string(result.Error) : "read";
    case tReadResult::Failed: return "failed " + std::to_string(result.Error);
  }
  return "?";
}

std::string ReadAll(tFile& file) {
  std::string bytes(200, '\0');
  const long n = file.Read(&bytes[0], bytes.size());
  if (n < 0) return "read failed";
  bytes.resize(static_cast<size_t>(n));
  return bytes;
}

class tRunReadsTest : public ::testing::Test {
 protected:
  static constexpr int Count = 300;  // several runs
  tTempDir Dir;
  std::vector<tExpectedEntry> Names;
  void SetUp() override {
    for (int i = 0; i < Count; ++i) {
      Dir.Write(Name(i), Content(i));
      Names.push_back({Name(i), false});
    }
  }
  tReadResult Take(tRunReads& reads, int i) { return reads.Take(Dir / Name(i), false); }
};

}  // namespace

// Each entry taken is read, with its bytes; one rewritten on disk after an
// earlier entry was taken is served as it was read then, whole, or (when a
// new run starts at it) as it is now, never a mix.
TEST_F(tRunReadsTest, ServedAsTheRunReadThem) {
  tRunReads reads;
  reads.Push(Dir.Path() + "/", Names);
  int ahead = 0;
  for (int i = 0; i < Count; ++i) {
    const tReadResult result = Take(reads, i);
    ASSERT_EQ(Kind(result), "read") << i;
    if (result.Bytes == Content(i) && i > 0) ++ahead;
    EXPECT_TRUE(result.Bytes == Content(i) || (i > 0 && result.Bytes == Rewritten(i))) << i;
    if (i + 1 < Count) Dir.Write(Name(i + 1), Rewritten(i + 1));
  }
  // Most entries come from a run started at an entry before them.
  EXPECT_GT(ahead, Count / 2);
}

// Taken out of order, the entries passed over are no longer served; a path
// that is no entry, or an entry asked for as the other kind, is left to the
// caller.
TEST_F(tRunReadsTest, PassedOverOrUnknownEntriesAreLeftToTheCaller) {
  tRunReads reads;
  reads.Push(Dir.Path() + "/", Names);
  EXPECT_EQ(Kind(Take(reads, 10)), "read");
  EXPECT_EQ(Kind(Take(reads, 10)), "not read") << "taken once";
  EXPECT_EQ(Kind(Take(reads, 5)), "not read") << "passed over";
  EXPECT_EQ(Kind(reads.Take(Dir / "OTHER.FLO", false)), "not read");
  EXPECT_EQ(Kind(reads.Take(Dir / Name(11), true)), "not read") << "a file asked for as a directory";
  EXPECT_EQ(Kind(reads.Take(Dir.Path() + "/sub/" + Name(12), false)), "not read");
  const tReadResult next = Take(reads, 12);
  EXPECT_EQ(Kind(next), "read");
  EXPECT_EQ(next.Bytes, Content(12));
  const tReadResult far = Take(reads, Count - 1);
  EXPECT_EQ(far.Bytes, Content(Count - 1));
  reads.Pop();
  EXPECT_EQ(Kind(Take(reads, Count - 1)), "not read") << "batch ended";
}

// Batches nest: a point directory's files are served from its own batch
// while the outbound's stays, and a directory is listed with its few files.
TEST(RunReads, NestedBatchesAndDirectories) {
  tTempDir dir;
  std::vector<tExpectedEntry> outer;
  for (int i = 0; i < 40; ++i) {
    const std::string sub = "P" + std::to_string(i) + ".PNT";
    dir.Write(sub + "/A.FLO", Content(i));
    outer.push_back({sub, true});
    dir.Write(Name(i), Content(i));
    outer.push_back({Name(i), false});
  }
  tRunReads reads;
  reads.Push(dir.Path() + "/", outer);
  for (int i = 0; i < 40; ++i) {
    const std::string sub = "P" + std::to_string(i) + ".PNT";
    const tReadResult listed = reads.Take(dir / sub, true);
    ASSERT_EQ(Kind(listed), "read") << sub;
    ASSERT_EQ(listed.Listed.Names, std::vector<std::string>{"A.FLO"});
    ASSERT_EQ(listed.Listed.Files.size(), 1u) << sub;
    EXPECT_EQ(listed.Listed.Files[0].Bytes, Content(i));
    reads.Push(dir / sub + "/", {{"A.FLO", false}});
    const tReadResult point = reads.Take(dir / sub + "/A.FLO", false);
    EXPECT_EQ(point.Bytes, Content(i)) << Kind(point);
    reads.Pop();
    const tReadResult file = reads.Take(dir / Name(i), false);
    EXPECT_EQ(file.Bytes, Content(i)) << Kind(file);
  }
}

// A file that grows while it is read is served up to the size it had when
// opened or more, a start of what it came to hold, as the scan's own read
// gives; one that grows past the limit is left to the caller.
TEST(RunReads, AFileThatGrowsWhileItIsRead) {
  tTempDir dir;
  std::string whole;
  for (int i = 0; i < 20000; ++i) whole += std::to_string(i) + "\r\n";
  ASSERT_GT(whole.size(), tParallelReads::LargestFile);
  std::vector<tExpectedEntry> names;
  for (int i = 0; i < 200; ++i) {
    dir.Write(Name(i), whole.substr(0, 100));
    names.push_back({Name(i), false});
  }
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    std::vector<int> fds;
    for (int i = 0; i < 200; ++i) fds.push_back(::open((dir / Name(i)).c_str(), O_WRONLY | O_APPEND));
    for (size_t at = 100; at < whole.size() && !stop; at += 512) {
      for (int fd : fds) (void)!::write(fd, whole.data() + at, std::min<size_t>(512, whole.size() - at));
    }
    for (int fd : fds) ::close(fd);
  });
  tRunReads reads;
  reads.Push(dir.Path() + "/", names);
  int read = 0;
  for (int i = 0; i < 200; ++i) {
    const tReadResult result = reads.Take(dir / Name(i), false);
    if (result.Kind == tReadResult::NotRead) continue;
    ++read;
    EXPECT_EQ(Kind(result), "read") << i;
    EXPECT_GE(result.Bytes.size(), 100u) << i;
    EXPECT_LE(result.Bytes.size(), tParallelReads::LargestFile) << i;
    EXPECT_EQ(result.Bytes, whole.substr(0, result.Bytes.size())) << i;
  }
  stop = true;
  writer.join();
  EXPECT_GT(read, 0);
}

// Through the host layer without helper threads: a file rewritten after
// the run that holds it was read is opened with the bytes read; a file
// that cannot be opened fails as the scan's own open fails, with the same
// reason.
TEST_F(tRunReadsTest, ThroughTheHostLayerWithoutHelpers) {
  ASSERT_EQ(symlink((Dir / "LOOP.FLO").c_str(), (Dir / "LOOP.FLO").c_str()), 0);
  Dir.Write("LOCKED.FLO", "locked");
  ASSERT_EQ(chmod((Dir / "LOCKED.FLO").c_str(), 0), 0);
  // As root the file opens all the same, and is served read.
  const bool locked = ::access((Dir / "LOCKED.FLO").c_str(), R_OK) != 0;
  std::vector<tExpectedEntry> expected = Names;
  expected.insert(expected.begin() + 3, {"LOOP.FLO", false});
  expected.insert(expected.begin() + 5, {"LOCKED.FLO", false});
  setenv("VNT_THREADS", "0", 1);
  tTestEnvironment env;
  std::string loopReason, lockedReason;
  {
    EXPECT_FALSE(env.Host.OpenFile(Dir / "LOOP.FLO", tOpenMode::Read));
    loopReason = env.Host.LastFailure().Reason;
    EXPECT_EQ(!env.Host.OpenFile(Dir / "LOCKED.FLO", tOpenMode::Read), locked);
    if (locked) lockedReason = env.Host.LastFailure().Reason;
  }
  env.Host.ExpectReads(Dir.Path() + "\\", expected);
  int ahead = 0;
  for (int i = 0; i < Count; ++i) {
    if (i == 3) {
      EXPECT_FALSE(env.Host.OpenFile(Dir / "LOOP.FLO", tOpenMode::Read));
      const tFailure failure = env.Host.LastFailure();
      EXPECT_FALSE(failure.Missing);
      EXPECT_EQ(failure.Reason, loopReason);
    }
    if (i == 4) {
      std::unique_ptr<tFile> file = env.Host.OpenFile(Dir / "LOCKED.FLO", tOpenMode::Read);
      EXPECT_EQ(!file, locked);
      if (locked) {
        const tFailure lockedFailure = env.Host.LastFailure();
        EXPECT_FALSE(lockedFailure.Missing);
        EXPECT_EQ(lockedFailure.Reason, lockedReason);
      }
    }
    std::unique_ptr<tFile> file = env.Host.OpenFile(Dir / Name(i), tOpenMode::Read);
    ASSERT_TRUE(file) << i;
    const std::string bytes = ReadAll(*file);
    if (i > 0 && bytes == Content(i)) ++ahead;
    EXPECT_TRUE(bytes == Content(i) || (i > 0 && bytes == Rewritten(i))) << i;
    if (i + 1 < Count) Dir.Write(Name(i + 1), Rewritten(i + 1));
  }
  env.Host.EndExpectedReads();
  unsetenv("VNT_THREADS");
  EXPECT_GT(ahead, Count / 2);
  // Once the reads expected end, the file is opened as it is now.
  std::unique_ptr<tFile> file = env.Host.OpenFile(Dir / Name(Count - 1), tOpenMode::Read);
  ASSERT_TRUE(file);
  EXPECT_EQ(ReadAll(*file), Rewritten(Count - 1));
}
