#include "platform/posix/parallel_reads.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <unordered_map>

#include "platform/posix/posix_file.h"

namespace {

// How far the readers may run ahead of the taker in one batch, in entries
// (at least, and eight runs for each reader: readers added while they wait
// on the disk keep that many more reads in flight), and how many entries a
// reader claims at once, so that the readers do not take the lock for every
// entry they start.
constexpr size_t Window = 512;
constexpr size_t RunsAheadPerReader = 8;
constexpr size_t Run = 8;
// A run of reads that took longer than this may have waited on the disk:
// from the page cache a run takes tens of microseconds.
constexpr long long SlowRun = 1000000;  // nanoseconds

size_t SizeOf(const tReadResult& result) {
  size_t size = result.Bytes.size();
  for (const std::string& name : result.Listed.Names) size += sizeof(std::string) + sizeof(tEntryFacts) + name.size();
  for (const tListedAhead::tFileRead& file : result.Listed.Files) size += file.Name.size() + file.Bytes.size();
  return size;
}

bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

std::string UpperKind(const std::string& name) {
  const size_t dot = name.rfind('.');
  std::string kind = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  for (char& c : kind)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return kind;
}

bool IsOneOf(const std::string& kind, const std::vector<std::string>& kinds) {
  for (const std::string& each : kinds)
    if (each == kind) return true;
  return false;
}

// The files of the listed directory dirFd named like kinds, when they are few
// and small.
void ReadFilesNamedLike(int dirFd, const std::vector<std::string>& kinds, tListedAhead& listed) {
  std::vector<size_t> wanted;
  size_t bytes = 0;
  for (size_t i = 0; i < listed.Names.size(); ++i) {
    const tEntryFacts& facts = listed.Facts[i];
    if (!facts.Found || !S_ISREG(facts.Mode) || !IsOneOf(UpperKind(listed.Names[i]), kinds)) continue;
    bytes += static_cast<size_t>(facts.Size);
    wanted.push_back(i);
    if (wanted.size() >= tParallelReads::FewestEntries || bytes > tParallelReads::LargestFile) return;
  }
  for (size_t i : wanted) {
    tReadResult read = ReadWholeFileAt(dirFd, listed.Names[i], tParallelReads::LargestFile);
    if (read.Kind != tReadResult::Read) continue;
    listed.Files.push_back({listed.Names[i], std::move(read.Bytes), read.Error});
  }
}

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The blocks the calling thread has had read from storage so far, -1 when
// the system does not tell. A slow run without any was held up by
// something else (locks, other programs on the processors), which more
// readers would not help.
long BlocksReadByThread() {
#ifdef RUSAGE_THREAD
  rusage usage{};
  if (getrusage(RUSAGE_THREAD, &usage) == 0) return usage.ru_inblock;
#endif
  return -1;
}

}  // namespace

// The file is read as the scan reads a file it opens itself (PosixFileOf),
// so that what is taken ends where the scan's own reading would.
tReadResult ReadWholeFileAt(int dirFd, const std::string& name, size_t limit) {
  tReadResult result;
  const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Under another spelling the caller may still find it.
    if (!IsMissing(errno)) {
      result.Kind = tReadResult::Failed;
      result.Error = errno;
    }
    return result;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<uint64_t>(info.st_size) > limit) {
    ::close(fd);
    return result;
  }
  const std::unique_ptr<tFile> file = PosixFileOf(fd, false, static_cast<int64_t>(info.st_size));
  // Room for one byte more than the file held when opened: a read that
  // fills it tells a file that grew, which is read on while it stays
  // within the limit.
  std::string& bytes = result.Bytes;
  bytes.resize(static_cast<size_t>(info.st_size) + 1);
  size_t got = 0;
  for (;;) {
    const long n = file->Read(&bytes[got], bytes.size() - got);
    if (n < 0) {
      result.Error = errno;
      break;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    if (got < bytes.size()) continue;
    if (got > limit) return tReadResult();
    bytes.resize(got * 2 < limit + 1 ? got * 2 : limit + 1);
  }
  bytes.resize(got);
  result.Kind = tReadResult::Read;
  return result;
}

std::vector<std::string> KindsOfFiles(const std::vector<tExpectedEntry>& entries) {
  std::vector<std::string> kinds;
  for (const tExpectedEntry& entry : entries) {
    if (entry.Directory) continue;
    std::string kind = UpperKind(entry.Name);
    if (!IsOneOf(kind, kinds)) kinds.push_back(std::move(kind));
  }
  return kinds;
}

tReadResult ListDirectoryAt(int dirFd, const std::string& name, const std::vector<std::string>* kinds) {
  tReadResult result;
  const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  struct stat info;
  DIR* d = nullptr;
  if (fd >= 0 && fstat(fd, &info) == 0) d = fdopendir(fd);
  if (!d) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!IsMissing(error)) {
      result.Kind = tReadResult::Failed;
      result.Error = error;
    }
    return result;
  }
  tListedAhead& listed = result.Listed;
  listed.Modified = info.st_mtim;
  errno = 0;
  while (dirent* e = readdir(d)) {
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    listed.Names.emplace_back(n);
  }
  const bool whole = errno == 0;
  listed.Facts.resize(listed.Names.size());
  for (size_t i = 0; whole && i < listed.Names.size(); ++i) StatEntryAt(fd, listed.Names[i], listed.Facts[i]);
  if (whole && kinds && !kinds->empty()) ReadFilesNamedLike(fd, *kinds, listed);
  closedir(d);
  if (!whole) return tReadResult();
  result.Kind = tReadResult::Read;
  return result;
}

struct tParallelReads::tBatch {
  // Claimed: a reader is at it or about to be. Gone: taken, passed over or
  // left to the taker.
  enum : uint8_t { Waiting, Claimed, Done, Gone };

  tBatch(std::string hostDir, const std::vector<tExpectedEntry>& entries)
      : HostDir(std::move(hostDir)),
        Entries(entries),
        Kinds(KindsOfFiles(entries)),
        States(entries.size(), Waiting),
        Results(entries.size()) {}

  // The place of name, Entries.size() when it is none or is passed over.
  size_t PlaceOf(std::string_view name) {
    if (TakerAt < Entries.size() && Entries[TakerAt].Name == name) return TakerAt;
    if (Places.empty())
      for (size_t i = Entries.size(); i-- > 0;) Places[Entries[i].Name] = i;
    const auto found = Places.find(name);
    return found == Places.end() || found->second < TakerAt ? Entries.size() : found->second;
  }

  const std::string HostDir;
  const std::vector<tExpectedEntry> Entries;
  const std::vector<std::string> Kinds;  // of its files: read with its directories
  std::vector<uint8_t> States;
  std::vector<std::unique_ptr<tReadResult>> Results;  // null: not read ahead
  size_t Next = 0;      // the next place a reader claims
  size_t Consumed = 0;  // the places before it are no longer wanted
  // Set under the lock; a reader looks at it between its reads without.
  std::atomic<size_t> WaitedFor{SIZE_MAX};
  bool Ended = false;
  // The taker's own: the places before TakerAt are no longer wanted (the
  // readers learn it as Consumed the next time it takes the lock), and
  // those from it to Ready were seen done. A done entry is never touched by
  // a reader again, so the taker takes those without the lock.
  size_t TakerAt = 0;
  size_t Ready = 0;
  // By name, made only when an entry is taken out of order.
  std::unordered_map<std::string_view, size_t> Places;
};

size_t tParallelReads::MostBeyondBound(unsigned threads) { return threads * Run * (LargestFile + 1); }

// What no thread reads ahead, the taker reads itself.
tParallelReads::tParallelReads(unsigned threads, size_t heldBound, unsigned mostThreads)
    : HeldBound(heldBound),
      MostThreads(mostThreads > threads ? mostThreads : threads),
      Started(threads),
      Ahead(threads * RunsAheadPerReader * Run > Window ? threads * RunsAheadPerReader * Run : Window),
      Readers(threads, [this] { Work(); }) {}

// Readers are added only under the lock and before Stopping is set, so that
// Added no longer changes once it is.
tParallelReads::~tParallelReads() {
  {
    std::lock_guard<std::mutex> hold(Lock);
    Stopping = true;
  }
  ForReaders.notify_all();
  Readers.Join();
  for (std::thread& reader : Added) reader.join();
}

void tParallelReads::AddReaderIfWaiting() {
  if (Started >= MostThreads || IdleReaders > 0 || Stopping || !Claimable(false)) return;
  try {
    Added.emplace_back([this] { Work(); });
    ++Started;
    if (Started * RunsAheadPerReader * Run > Ahead) Ahead = Started * RunsAheadPerReader * Run;
  } catch (const std::exception&) {
    // The readers there are go on.
  }
}

unsigned tParallelReads::ReaderCount() {
  std::lock_guard<std::mutex> hold(Lock);
  return Started;
}

void tParallelReads::Push(std::string hostDir, const std::vector<tExpectedEntry>& entries) {
  auto batch = std::make_shared<tBatch>(std::move(hostDir), entries);
  {
    std::lock_guard<std::mutex> hold(Lock);
    Batches.push_back(std::move(batch));
  }
  ForReaders.notify_all();
}

void tParallelReads::Pop() {
  std::shared_ptr<tBatch> batch;
  std::lock_guard<std::mutex> hold(Lock);
  if (Batches.empty()) return;
  batch = std::move(Batches.back());
  Batches.pop_back();
  batch->Ended = true;
  for (size_t i = batch->TakerAt; i < batch->Entries.size(); ++i) Drop(*batch, i);
}

// Readers claim while a batch has entries left within its window and the
// bytes held are under the bound; a reader that found nothing to claim is
// woken only once there is room for many, so that it is not woken for every
// entry taken.
tParallelReads::tBatch* tParallelReads::Claimable(bool waking) {
  const bool room = Held < (waking ? HeldBound / 2 : HeldBound);
  for (size_t i = Batches.size(); i-- > 0;) {
    tBatch& batch = *Batches[i];
    if (batch.Next < batch.Consumed) batch.Next = batch.Consumed;
    // The entry the taker waits for is claimed whatever is held.
    if (batch.Next < batch.Entries.size() && batch.WaitedFor == batch.Next) return &batch;
    if (!room) continue;
    const size_t ahead = Ahead;
    const size_t window = batch.Consumed + (waking ? ahead / 2 : ahead);
    if (batch.Next < batch.Entries.size() && batch.Next < window) return &batch;
  }
  return nullptr;
}

// Each reader opens the directories of the batches itself: its descriptor
// table is its own, made when it started. What a run gave is handed over
// at once under the lock that claims the next run, or earlier for an entry
// the taker waits for.
void tParallelReads::Work() {
  UseOwnDescriptorTable();
  long blocksRead = BlocksReadByThread();
  std::vector<std::pair<std::shared_ptr<tBatch>, int>> dirs;
  std::vector<std::unique_ptr<tReadResult>> read;
  std::unique_lock<std::mutex> hold(Lock);
  while (!Stopping) {
    for (size_t i = dirs.size(); i-- > 0;) {
      if (!dirs[i].first->Ended) continue;
      if (dirs[i].second >= 0) ::close(dirs[i].second);
      dirs.erase(dirs.begin() + static_cast<std::ptrdiff_t>(i));
    }
    tBatch* found = Claimable(false);
    if (!found) {
      ++IdleReaders;
      ForReaders.wait(hold);
      --IdleReaders;
      continue;
    }
    std::shared_ptr<tBatch> batch;
    for (const std::shared_ptr<tBatch>& each : Batches)
      if (each.get() == found) batch = each;
    const size_t start = batch->Next;
    const size_t end = start + Run < batch->Entries.size() ? start + Run : batch->Entries.size();
    batch->Next = end;
    for (size_t i = start; i < end; ++i)
      if (batch->States[i] == tBatch::Waiting) batch->States[i] = tBatch::Claimed;
    hold.unlock();
    int dirFd = -1;
    bool opened = false;
    for (const auto& dir : dirs)
      if (dir.first == batch) {
        dirFd = dir.second;
        opened = true;
      }
    if (!opened) {
      dirFd = ::open(batch->HostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      try {
        dirs.emplace_back(batch, dirFd);
      } catch (const std::exception&) {
        if (dirFd >= 0) ::close(dirFd);
        dirFd = -1;
      }
    }
    read.clear();
    read.resize(end - start);
    const long long runStart = MonotonicNanoseconds();
    size_t handed = start;
    // Under the lock: the entries read from handed to upTo become done,
    // unless passed over or ended while they were read.
    auto handOver = [&](size_t upTo) {
      for (; handed < upTo; ++handed) {
        if (batch->States[handed] != tBatch::Claimed) continue;
        std::unique_ptr<tReadResult>& result = read[handed - start];
        if (result) Held += SizeOf(*result);
        batch->Results[handed] = std::move(result);
        batch->States[handed] = tBatch::Done;
        if (batch->WaitedFor == handed) ForTaker.notify_one();
      }
    };
    for (size_t i = start; i < end; ++i) {
      std::unique_ptr<tReadResult>& result = read[i - start];
      const tExpectedEntry& entry = batch->Entries[i];
      if (dirFd >= 0) {
        try {
          result = std::make_unique<tReadResult>(entry.Directory ? ListDirectoryAt(dirFd, entry.Name, &batch->Kinds)
                                                                 : ReadWholeFileAt(dirFd, entry.Name, LargestFile));
          if (result->Kind == tReadResult::NotRead) result.reset();
        } catch (const std::exception&) {
          result.reset();  // the taker reads it itself
        }
      }
      const size_t waited = batch->WaitedFor.load(std::memory_order_relaxed);
      if (i + 1 < end && waited >= handed && waited <= i) {
        hold.lock();
        handOver(i + 1);
        hold.unlock();
      }
    }
    bool waitedOnDisk = false;
    if (blocksRead >= 0 && MonotonicNanoseconds() - runStart >= SlowRun) {
      const long blocks = BlocksReadByThread();
      waitedOnDisk = blocks > blocksRead;
      blocksRead = blocks;
    }
    hold.lock();
    handOver(end);
    if (waitedOnDisk) AddReaderIfWaiting();
  }
  for (const auto& dir : dirs)
    if (dir.second >= 0) ::close(dir.second);
}

void tParallelReads::Drop(tBatch& batch, size_t place) {
  if (batch.States[place] == tBatch::Done && batch.Results[place]) {
    Held -= SizeOf(*batch.Results[place]);
    batch.Results[place].reset();
  }
  batch.States[place] = tBatch::Gone;
}

// An entry seen done before is taken without the lock; otherwise the lock
// is taken once, and every done entry that follows it is noted for the
// next takes.
tReadResult tParallelReads::Take(std::string_view hostPath, bool directory) {
  for (size_t b = Batches.size(); b-- > 0;) {
    tBatch& batch = *Batches[b];
    const std::string& dir = batch.HostDir;
    if (hostPath.size() <= dir.size() || hostPath.compare(0, dir.size(), dir) != 0) continue;
    const std::string_view name = hostPath.substr(dir.size());
    if (name.find('/') != std::string_view::npos) continue;
    const size_t place = batch.PlaceOf(name);
    if (place == batch.Entries.size() || batch.Entries[place].Directory != directory) return tReadResult();
    if (place < batch.Ready) {
      for (size_t i = batch.TakerAt; i < place; ++i) Drop(batch, i);
      batch.TakerAt = place + 1;
      tReadResult result = Taken(batch, place);
      // Idle readers learn of the room made as they would from a take
      // under the lock, so that they read on while these are taken.
      if (IdleReaders > 0 && (batch.TakerAt - batch.Consumed >= Ahead / 2 || Held < HeldBound / 2)) {
        std::unique_lock<std::mutex> hold(Lock);
        batch.Consumed = batch.TakerAt;
        const bool wake = IdleReaders > 0 && Claimable(true);
        hold.unlock();
        if (wake) ForReaders.notify_all();
      }
      return result;
    }
    std::unique_lock<std::mutex> hold(Lock);
    return TakeFrom(batch, place, hold);
  }
  return tReadResult();
}

tReadResult tParallelReads::Taken(tBatch& batch, size_t place) {
  std::unique_ptr<tReadResult> result;
  if (batch.States[place] == tBatch::Done && batch.Results[place]) {
    result = std::move(batch.Results[place]);
    Held -= SizeOf(*result);
  }
  batch.States[place] = tBatch::Gone;
  return result ? std::move(*result) : tReadResult();
}

tReadResult tParallelReads::TakeFrom(tBatch& batch, size_t place, std::unique_lock<std::mutex>& hold) {
  for (size_t i = batch.TakerAt; i < place; ++i) Drop(batch, i);
  // An entry no reader has come to yet is claimed next and waited for as
  // well, so that the taker makes no system calls of its own while there
  // are readers.
  const bool unclaimed = batch.States[place] == tBatch::Waiting && Readers.Started();
  batch.Consumed = unclaimed ? place : place + 1;
  if (unclaimed || batch.States[place] == tBatch::Claimed) {
    batch.WaitedFor = place;
    if (unclaimed && IdleReaders > 0) ForReaders.notify_one();
    while (batch.States[place] == tBatch::Waiting || batch.States[place] == tBatch::Claimed) ForTaker.wait(hold);
    batch.WaitedFor = SIZE_MAX;
    batch.Consumed = place + 1;
  }
  batch.TakerAt = place + 1;
  batch.Ready = place + 1;
  while (batch.Ready < batch.Entries.size() && batch.States[batch.Ready] == tBatch::Done) ++batch.Ready;
  tReadResult result = Taken(batch, place);
  const bool wake = IdleReaders > 0 && Claimable(true);
  hold.unlock();
  if (wake) ForReaders.notify_all();
  return result;
}

size_t tParallelReads::HeldBytes() {
  std::lock_guard<std::mutex> hold(Lock);
  return Held;
}
