// Files read and directories listed ahead on a few threads: what is taken
// is what the entry held when it was read, or the failure met, in order;
// anything else is left to the caller.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/helper_threads.h"
#include "platform/posix/parallel_reads.h"
#include "support/test_platform.h"

// The system as a cold disk gives it: an open of a name that starts with
// DISK waits a millisecond off the processor and counts blocks read from
// storage for the thread, as reading a file that is not in the page cache
// does; one of a name that starts with HELD only waits, as a thread held up
// by a lock or by other programs does. Every other call is the system's own.
namespace {
thread_local long BlocksFromDisk = 0;
}  // namespace

extern "C" int openat(int dirFd, const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  const char* name = std::strrchr(path, '/');
  name = name ? name + 1 : path;
  const bool disk = std::strncmp(name, "DISK", 4) == 0;
  if (disk || std::strncmp(name, "HELD", 4) == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (disk) BlocksFromDisk += 8;
  }
  using tOpenAt = int (*)(int, const char*, int, ...);
  static const tOpenAt real = reinterpret_cast<tOpenAt>(dlsym(RTLD_NEXT, "openat"));
  return real(dirFd, path, flags, mode);
}

extern "C" int getrusage(int who, struct rusage* usage) noexcept {
  using tGetRusage = int (*)(int, struct rusage*);
  static const tGetRusage real = reinterpret_cast<tGetRusage>(dlsym(RTLD_NEXT, "getrusage"));
  const int result = real(who, usage);
  if (result == 0 && who == RUSAGE_THREAD) usage->ru_inblock += BlocksFromDisk;
  return result;
}

namespace {

std::string Content(int i) {
  return std::string(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26)) + std::to_string(i);
}

std::string Name(int i) { return "F" + std::to_string(i) + ".FLO"; }

int OpenDir(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// Until the readers have stopped reading ahead: the bytes held have not
// changed for a while.
void AwaitReaders(tParallelReads& reads) {
  size_t last = reads.HeldBytes();
  int still = 0;
  for (int i = 0; i < 2000 && still < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const size_t now = reads.HeldBytes();
    still = now == last && now > 0 ? still + 1 : 0;
    last = now;
  }
}

std::string Kind(const tReadResult& result) {
  switch (result.Kind) {
    case tReadResult::NotRead: return "not read";
    case tReadResult::Read: return result.Error ? "read, then error " + std::to_string(result.Error) : "read";
    case tReadResult::Failed: return "failed " + std::to_string(result.Error);
  }
  return "?";
}

}  // namespace

TEST(ParallelReads, OneFileReadWhole) {
  tTempDir dir;
  dir.Write("small", "abc\r\n");
  dir.Write("empty", "");
  dir.Write("limit", std::string(10, 'x'));
  dir.Write("over", std::string(11, 'x'));
  dir.MakeDir("sub");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  ASSERT_EQ(symlink((dir / "small").c_str(), (dir / "link").c_str()), 0);
  ASSERT_EQ(symlink((dir / "loop").c_str(), (dir / "loop").c_str()), 0);
  struct tCase {
    const char* Name;
    std::string Kind;
    std::string Bytes;
  };
  // A missing name may be found under another spelling by the caller; a
  // failure of another kind is the caller's answer as it stands.
  const tCase cases[] = {
      {"small", "read", "abc\r\n"}, {"empty", "read", ""},     {"limit", "read", std::string(10, 'x')},
      {"over", "not read", ""},     {"sub", "not read", ""},   {"fifo", "not read", ""},
      {"link", "read", "abc\r\n"},  {"missing", "not read", ""},
      {"small/x", "not read", ""},  {"loop", "failed " + std::to_string(ELOOP), ""},
  };
  const int fd = OpenDir(dir.Path());
  ASSERT_GE(fd, 0);
  for (const tCase& c : cases) {
    const tReadResult result = ReadWholeFileAt(fd, c.Name, 10);
    EXPECT_EQ(Kind(result), c.Kind) << c.Name;
    EXPECT_EQ(result.Bytes, c.Bytes) << c.Name;
  }
  ::close(fd);
}

class tParallelReadsTest : public ::testing::Test {
 protected:
  static constexpr int Count = 1500;  // more than the readers read ahead
  tTempDir Dir;
  std::vector<tExpectedEntry> Names;
  void SetUp() override {
    for (int i = 0; i < Count; ++i) {
      Dir.Write(Name(i), Content(i));
      Names.push_back({Name(i), false});
    }
  }
  std::unique_ptr<tParallelReads> Start(unsigned threads, size_t bound = 4u << 20) {
    auto reads = std::make_unique<tParallelReads>(threads, bound);
    reads->Push(Dir.Path() + "/", Names);
    return reads;
  }
  tReadResult Take(tParallelReads& reads, int i) { return reads.Take(Dir / Name(i), false); }
};

// Once the readers have come to them, the first entries are served read,
// with their bytes; later ones are read or left to the caller, never
// served with other bytes.
TEST_F(tParallelReadsTest, ServedInOrder) {
  std::unique_ptr<tParallelReads> reads = Start(3);
  AwaitReaders(*reads);
  int read = 0;
  for (int i = 0; i < Count; ++i) {
    const tReadResult result = Take(*reads, i);
    if (i < 100) {
      EXPECT_EQ(Kind(result), "read") << i;
    }
    if (result.Kind != tReadResult::Read) continue;
    ++read;
    EXPECT_EQ(result.Bytes, Content(i)) << i;
  }
  EXPECT_GE(read, 100);
  EXPECT_EQ(reads->HeldBytes(), 0u);
}

// The bytes taken are the ones read: a file rewritten after it was read
// ahead is served as it was read, whole, never a mix of both.
TEST_F(tParallelReadsTest, RewrittenAfterItWasRead) {
  std::unique_ptr<tParallelReads> reads = Start(2);
  AwaitReaders(*reads);
  for (int i = 0; i < 50; ++i) Dir.Write(Name(i), "rewritten " + std::to_string(i) + std::string(i, 'r'));
  for (int i = 0; i < 50; ++i) {
    const tReadResult result = Take(*reads, i);
    EXPECT_EQ(Kind(result), "read") << i;
    EXPECT_EQ(result.Bytes, Content(i)) << i;
  }
}

// Taken out of order, the entries passed over are no longer served; a path
// that is no entry, or an entry asked for as the other kind, is left to the
// caller.
TEST_F(tParallelReadsTest, PassedOverOrUnknownEntriesAreLeftToTheCaller) {
  std::unique_ptr<tParallelReads> reads = Start(2);
  AwaitReaders(*reads);
  EXPECT_EQ(Kind(Take(*reads, 10)), "read");
  EXPECT_EQ(Take(*reads, 10).Bytes, "") << "taken once";
  EXPECT_EQ(Kind(Take(*reads, 10)), "not read");
  EXPECT_EQ(Kind(Take(*reads, 5)), "not read") << "passed over";
  EXPECT_EQ(Kind(reads->Take(Dir / "OTHER.FLO", false)), "not read");
  EXPECT_EQ(Kind(reads->Take(Dir / Name(11), true)), "not read") << "a file asked for as a directory";
  EXPECT_EQ(Kind(reads->Take(Dir.Path() + "/sub/" + Name(12), false)), "not read");
  const tReadResult next = Take(*reads, 12);
  EXPECT_EQ(Kind(next), "read");
  EXPECT_EQ(next.Bytes, Content(12));
}

TEST_F(tParallelReadsTest, WithoutReadersEverythingIsLeftToTheCaller) {
  std::unique_ptr<tParallelReads> reads = Start(0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (int i = 0; i < Count; i += 7) EXPECT_EQ(Kind(Take(*reads, i)), "not read") << i;
}

TEST_F(tParallelReadsTest, EndedWhileReading) {
  for (int round = 0; round < 20; ++round) {
    std::unique_ptr<tParallelReads> reads = Start(3);
    if (round % 2) Take(*reads, round);
    if (round % 3) reads->Pop();
  }
}

// The bytes held stay within the bound, also for a batch of one directory's
// large files, and nothing is held once the batch ends.
TEST(ParallelReads, TheBytesHeldAreBounded) {
  tTempDir dir;
  std::vector<tExpectedEntry> points;
  for (int p = 0; p < 3; ++p) {
    const std::string point = "0000000" + std::to_string(p) + ".PNT";
    points.push_back({point, true});
    for (int i = 0; i < 150; ++i) dir.Write(point + "/" + Name(i), std::string(65000, static_cast<char>('a' + p)));
  }
  const size_t bound = 1u << 20;
  tParallelReads reads(3, bound);
  reads.Push(dir.Path() + "/", points);
  AwaitReaders(reads);
  size_t most = 0;
  for (const tExpectedEntry& point : points) {
    const tReadResult listed = reads.Take(dir / point.Name, true);
    std::vector<tExpectedEntry> files;
    for (const std::string& name : listed.Listed.Names) files.push_back({name, false});
    ASSERT_EQ(files.size(), 150u) << Kind(listed);
    reads.Push(dir / point.Name + "/", files);
    AwaitReaders(reads);
    most = std::max(most, reads.HeldBytes());
    int read = 0;
    for (const tExpectedEntry& file : files) {
      const tReadResult result = reads.Take(dir / point.Name + "/" + file.Name, false);
      most = std::max(most, reads.HeldBytes());
      if (result.Kind != tReadResult::Read) continue;
      ++read;
      EXPECT_EQ(result.Bytes, std::string(65000, point.Name[7] - '0' + 'a'));
    }
    EXPECT_GT(read, 0);
    reads.Pop();
  }
  EXPECT_GT(most, bound / 2);
  EXPECT_LE(most, bound + tParallelReads::MostBeyondBound(3));
  reads.Pop();
  EXPECT_EQ(reads.HeldBytes(), 0u);
}

// A file that grows while it is read is served up to the size it had when
// opened or more, a start of what it came to hold, as the scan's own read
// gives; one that grows past the limit is left to the caller.
TEST(ParallelReads, AFileThatGrowsWhileItIsRead) {
  tTempDir dir;
  std::string whole;
  for (int i = 0; i < 20000; ++i) whole += std::to_string(i) + "\r\n";
  ASSERT_GT(whole.size(), tParallelReads::LargestFile);
  std::vector<tExpectedEntry> names;
  for (int i = 0; i < 20; ++i) {
    dir.Write(Name(i), whole.substr(0, 100));
    names.push_back({Name(i), false});
  }
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    std::vector<int> fds;
    for (int i = 0; i < 20; ++i) fds.push_back(::open((dir / Name(i)).c_str(), O_WRONLY | O_APPEND));
    for (size_t at = 100; at < whole.size() && !stop; at += 512) {
      for (int fd : fds) (void)!::write(fd, whole.data() + at, std::min<size_t>(512, whole.size() - at));
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (int fd : fds) ::close(fd);
  });
  tParallelReads reads(3, 4u << 20);
  reads.Push(dir.Path() + "/", names);
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  int read = 0;
  for (int i = 0; i < 20; ++i) {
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

// A directory is listed with the facts of each entry; one that cannot be
// opened gives the errno in its place, in order with the rest.
TEST(ParallelReads, DirectoriesListedAndFailuresInOrder) {
  tTempDir dir;
  std::vector<tExpectedEntry> entries;
  for (int i = 0; i < 30; ++i) {
    const std::string sub = "P" + std::to_string(i) + ".PNT";
    dir.Write(sub + "/A.FLO", Content(i));
    dir.MakeDir(sub + "/B");
    entries.push_back({sub, true});
    dir.Write(Name(i), Content(i));
    entries.push_back({Name(i), false});
  }
  ASSERT_EQ(symlink((dir / "loop").c_str(), (dir / "loop").c_str()), 0);
  entries.insert(entries.begin() + 7, {"loop", false});
  entries.insert(entries.begin() + 9, {"loop2", true});
  ASSERT_EQ(symlink((dir / "loop2").c_str(), (dir / "loop2").c_str()), 0);
  tParallelReads reads(2, 4u << 20);
  reads.Push(dir.Path() + "/", entries);
  AwaitReaders(reads);
  for (const tExpectedEntry& entry : entries) {
    const tReadResult result = reads.Take(dir / entry.Name, entry.Directory);
    if (entry.Name.compare(0, 4, "loop") == 0) {
      EXPECT_EQ(Kind(result), "failed " + std::to_string(ELOOP)) << entry.Name;
      continue;
    }
    ASSERT_EQ(Kind(result), "read") << entry.Name;
    if (!entry.Directory) {
      EXPECT_EQ(result.Bytes, Content(std::stoi(entry.Name.substr(1)))) << entry.Name;
      continue;
    }
    std::vector<std::string> names = result.Listed.Names;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.FLO", "B"})) << entry.Name;
    ASSERT_EQ(result.Listed.Facts.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      const bool flo = result.Listed.Names[i] == "A.FLO";
      EXPECT_TRUE(result.Listed.Facts[i].Found);
      EXPECT_EQ(S_ISDIR(result.Listed.Facts[i].Mode), !flo);
      if (flo) {
        EXPECT_EQ(result.Listed.Facts[i].Size, static_cast<int64_t>(Content(std::stoi(entry.Name.substr(1))).size()));
      }
    }
  }
}

// Through the host layer: what the scan opens and lists after announcing
// it is what the files and directories held, with threads and without; a
// failure is the one a synchronous open gives.
TEST_F(tParallelReadsTest, ThroughTheHostLayer) {
  Dir.Write("0000000A.PNT/00000001.FLO", "point");
  ASSERT_EQ(symlink((Dir / "LOOP.FLO").c_str(), (Dir / "LOOP.FLO").c_str()), 0);
  std::vector<tExpectedEntry> expected = Names;
  expected.insert(expected.begin() + 3, {"0000000A.PNT", true});
  expected.insert(expected.begin() + 4, {"LOOP.FLO", false});
  for (const char* threads : {"0", "4"}) {
    setenv("VNT_THREADS", threads, 1);
    tTestEnvironment env;
    env.Host.ExpectReads(Dir.Path() + "\\", expected);
    for (int i = 0; i < Count; i += 2) {
      if (i == 4) {
        std::vector<tFoundEntry> entries;
        ASSERT_EQ(env.Host.ListEntries(Dir / "0000000A.PNT\\*.*", entries), tListStatus::Ok);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Name, "00000001.FLO");
        EXPECT_EQ(entries[0].Size, 5);
        EXPECT_FALSE(env.Host.OpenFile(Dir / "LOOP.FLO", tOpenMode::Read));
        const tFailure failure = env.Host.LastFailure();
        EXPECT_FALSE(failure.Missing) << threads;
        EXPECT_EQ(failure.Reason, std::strerror(ELOOP)) << threads;
      }
      std::unique_ptr<tFile> file = env.Host.OpenFile(Dir / Name(i), tOpenMode::Read);
      ASSERT_TRUE(file) << i;
      std::string bytes(200, '\0');
      const long n = file->Read(&bytes[0], bytes.size());
      ASSERT_GE(n, 0);
      bytes.resize(static_cast<size_t>(n));
      EXPECT_EQ(bytes, Content(i)) << i << ", VNT_THREADS=" << threads;
      char more;
      EXPECT_EQ(file->Read(&more, 1), 0);
    }
    env.Host.EndExpectedReads();
    EXPECT_TRUE(env.Host.OpenFile(Dir / Name(1), tOpenMode::Read));
  }
  unsetenv("VNT_THREADS");
}

// While there are readers, every entry taken in order is served read, with
// its bytes, without waiting for the readers first: the taker waits for an
// entry no reader has come to instead of reading it itself, even when the
// bound leaves no room for anything read ahead.
TEST_F(tParallelReadsTest, WithReadersEveryEntryIsServedRead) {
  for (size_t bound : {size_t{1}, size_t{4} << 20}) {
    std::unique_ptr<tParallelReads> reads = Start(3, bound);
    for (int i = 0; i < Count; ++i) {
      if (i % 100 == 50) continue;  // passed over
      const tReadResult result = Take(*reads, i);
      ASSERT_EQ(Kind(result), "read") << i << ", bound " << bound;
      EXPECT_EQ(result.Bytes, Content(i)) << i;
    }
    EXPECT_EQ(reads->HeldBytes(), 0u);
  }
}

// A directory listed for a batch brings along its few regular files named
// like the batch's files, whatever their case, with the bytes they held;
// nothing else, and nothing when they are many or large.
TEST(ParallelReads, AListingBringsItsFewFilesNamedLikeTheBatchs) {
  tTempDir dir;
  dir.Write("FEW/00000001.FLO", "first");
  dir.Write("FEW/00000002.clo", "second");
  dir.Write("FEW/00000003.OUT", "a packet");
  dir.Write("FEW/00000004.BSY", "");
  dir.MakeDir("FEW/00000005.HLO");
  for (int i = 0; i < 16; ++i) dir.Write("MANY/" + Name(i), Content(i));
  dir.Write("LARGE/A.FLO", std::string(40000, 'a'));
  dir.Write("LARGE/B.FLO", std::string(40000, 'b'));
  const std::vector<tExpectedEntry> batch = {{"x.flo", false}, {"Y.CLO", false}, {"Z.HLO", false}, {"P.PNT", true}};
  EXPECT_EQ(KindsOfFiles(batch), (std::vector<std::string>{"FLO", "CLO", "HLO"}));
  const std::vector<std::string> kinds = KindsOfFiles(batch);
  const int fd = OpenDir(dir.Path());
  ASSERT_GE(fd, 0);
  tReadResult few = ListDirectoryAt(fd, "FEW", &kinds);
  ASSERT_EQ(Kind(few), "read");
  EXPECT_EQ(few.Listed.Names.size(), 5u);
  std::vector<std::string> files;
  for (const tListedAhead::tFileRead& file : few.Listed.Files) files.push_back(file.Name + "=" + file.Bytes);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"00000001.FLO=first", "00000002.clo=second"}));
  EXPECT_TRUE(ListDirectoryAt(fd, "FEW").Listed.Files.empty()) << "no kinds, no files";
  const tReadResult many = ListDirectoryAt(fd, "MANY", &kinds);
  EXPECT_EQ(many.Listed.Names.size(), 16u);
  EXPECT_TRUE(many.Listed.Files.empty()) << "a batch of their own";
  const tReadResult large = ListDirectoryAt(fd, "LARGE", &kinds);
  EXPECT_EQ(large.Listed.Names.size(), 2u);
  EXPECT_TRUE(large.Listed.Files.empty());
  ::close(fd);
}

// Through the host layer: the files of a point directory listed ahead are
// opened with the bytes they held when it was listed, once; a second open
// reads the disk. Without threads every open reads the disk.
TEST(ParallelReads, FilesOfAPointDirectoryListedAhead) {
  tTempDir dir;
  std::vector<tExpectedEntry> expected;
  for (int i = 0; i < 20; ++i) {
    dir.Write(Name(i), Content(i));
    expected.push_back({Name(i), false});
  }
  dir.Write("0000000A.PNT/00000001.FLO", "point one");
  dir.Write("0000000A.PNT/00000002.FLO", "point two");
  expected.insert(expected.begin() + 1, {"0000000A.PNT", true});
  for (const char* threads : {"0", "4"}) {
    setenv("VNT_THREADS", threads, 1);
    tTestEnvironment env;
    env.Host.ExpectReads(dir.Path() + "\\", expected);
    ASSERT_TRUE(env.Host.OpenFile(dir / Name(0), tOpenMode::Read));
    std::vector<tFoundEntry> entries;
    ASSERT_EQ(env.Host.ListEntries(dir / "0000000A.PNT\\*.*", entries), tListStatus::Ok);
    ASSERT_EQ(entries.size(), 2u);
    dir.Write("0000000A.PNT/00000002.FLO", "point 2nd");
    const bool ahead = std::string(threads) != "0" && UsableThreads() > 1;
    std::string firstTwo = ahead ? "point two" : "point 2nd";
    for (const char* name : {"00000002.FLO", "00000001.FLO", "00000002.FLO"}) {
      std::unique_ptr<tFile> file = env.Host.OpenFile(dir / "0000000A.PNT\\" + name, tOpenMode::Read);
      ASSERT_TRUE(file) << name;
      std::string bytes(100, '\0');
      const long n = file->Read(&bytes[0], bytes.size());
      ASSERT_GE(n, 0);
      bytes.resize(static_cast<size_t>(n));
      EXPECT_EQ(bytes, name[7] == '1' ? "point one" : firstTwo) << name << ", VNT_THREADS=" << threads;
      if (name[7] == '2') firstTwo = "point 2nd";
      char more;
      EXPECT_EQ(file->Read(&more, 1), 0);
    }
    env.Host.EndExpectedReads();
    dir.Write("0000000A.PNT/00000002.FLO", "point two");
  }
  unsetenv("VNT_THREADS");
}

// While the readers wait on the disk more of them are started, up to the
// most asked for, and what they serve is what the files held; readers held
// up by anything else, or reading from the page cache, stay as many as
// they started.
TEST(ParallelReads, ReadersAreAddedWhileTheyWaitOnTheDisk) {
  for (const std::string prefix : {"DISK", "HELD", "FAST"}) {
    tTempDir dir;
    std::vector<tExpectedEntry> names;
    for (int i = 0; i < 400; ++i) {
      names.push_back({prefix + Name(i), false});
      dir.Write(names.back().Name, Content(i));
    }
    tParallelReads reads(2, 4u << 20, 8);
    reads.Push(dir.Path() + "/", names);
    for (int i = 0; i < 500 && reads.ReaderCount() < 8; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    AwaitReaders(reads);
    EXPECT_EQ(reads.ReaderCount(), prefix == "DISK" ? 8u : 2u) << prefix;
    for (int i = 0; i < 400; ++i) {
      const tReadResult result = reads.Take(dir / names[static_cast<size_t>(i)].Name, false);
      ASSERT_EQ(Kind(result), "read") << prefix << i;
      EXPECT_EQ(result.Bytes, Content(i)) << prefix << i;
    }
    EXPECT_EQ(reads.ReaderCount(), prefix == "DISK" ? 8u : 2u) << prefix;
  }
}

// Ended, and then destroyed, while readers are being added: every reader
// started is joined.
TEST(ParallelReads, EndedWhileReadersAreAdded) {
  tTempDir dir;
  std::vector<tExpectedEntry> names;
  for (int i = 0; i < 200; ++i) {
    names.push_back({"DISK" + Name(i), false});
    dir.Write(names.back().Name, Content(i));
  }
  for (int round = 0; round < 10; ++round) {
    tParallelReads reads(2, 4u << 20, 16);
    reads.Push(dir.Path() + "/", names);
    std::this_thread::sleep_for(std::chrono::milliseconds(round * 3));
    if (round % 2) reads.Pop();
  }
}

namespace {

size_t ThreadsOfProcess() {
  size_t count = 0;
  if (DIR* d = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(d))
      if (e->d_name[0] != '.') ++count;
    closedir(d);
  }
  return count;
}

}  // namespace

// Through the host layer, with the readers waiting on the disk: the readers
// added never make the process run more threads than it may use (the
// scan's own thread and the readers), and every file is served whole.
TEST(ParallelReads, ReadersOnTheDiskStayWithinTheUsableThreads) {
  if (UsableCpus() < 3) GTEST_SKIP() << "fewer than three usable processors";
  tTempDir dir;
  std::vector<tExpectedEntry> expected;
  for (int i = 0; i < 300; ++i) {
    expected.push_back({"DISK" + Name(i), false});
    dir.Write(expected.back().Name, Content(i));
  }
  const size_t before = ThreadsOfProcess();
  setenv("VNT_THREADS", "3", 1);
  {
    tTestEnvironment env;
    env.Host.ExpectReads(dir.Path() + "\\", expected);
    size_t most = 0;
    for (int i = 0; i < 300; ++i) {
      std::unique_ptr<tFile> file = env.Host.OpenFile(dir / expected[static_cast<size_t>(i)].Name, tOpenMode::Read);
      ASSERT_TRUE(file) << i;
      std::string bytes(Content(i).size() + 1, '\0');
      const long n = file->Read(&bytes[0], bytes.size());
      ASSERT_GE(n, 0);
      bytes.resize(static_cast<size_t>(n));
      EXPECT_EQ(bytes, Content(i)) << i;
      most = std::max(most, ThreadsOfProcess());
    }
    env.Host.EndExpectedReads();
    EXPECT_LE(most, before + 2) << "the scan's thread and two readers";
  }
  unsetenv("VNT_THREADS");
}
