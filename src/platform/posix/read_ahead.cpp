#include "platform/posix/read_ahead.h"

#include "platform/posix/posix_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>
#include <memory>

namespace {

// How far the threads may run ahead of the scan, in files and in bytes.
constexpr size_t Window = 512;
constexpr size_t MostBuffered = 4u << 20;
constexpr unsigned MostThreads = 3;
// Fewer files than this are not worth a thread.
constexpr size_t FewestFiles = 64;

}  // namespace

unsigned ReadAheadThreadsFor(size_t count, unsigned cores) {
  if (count < FewestFiles || cores < 2) return 0;
  return cores - 1 < MostThreads ? cores - 1 : MostThreads;
}

// The file is read as the scan reads a file it opens itself (PosixFileOf),
// so that what is taken ends where the scan's own reading would.
bool ReadWholeFileAt(int dirFd, const std::string& name, size_t limit, std::string& scratch,
                     std::string& bytes) {
  const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<uint64_t>(info.st_size) > limit) {
    ::close(fd);
    return false;
  }
  const std::unique_ptr<tFile> file = PosixFileOf(fd, false, static_cast<int64_t>(info.st_size));
  // One byte more than the limit tells a file that grew past it.
  scratch.resize(limit + 1);
  size_t got = 0;
  for (;;) {
    const long n = file->Read(&scratch[got], scratch.size() - got);
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
    if (got == scratch.size()) return false;
  }
  bytes.assign(scratch, 0, got);
  return true;
}

tReadAhead::tReadAhead(int dirFd, std::string hostDir, const std::vector<tExpectedEntry>& entries,
                       tReadsInside readsInside, unsigned threads)
    : DirFd(dirFd),
      HostDir(std::move(hostDir)),
      ReadsInside(readsInside),
      Items(new tItem[entries.size()]),
      Count(entries.size()) {
  for (size_t i = 0; i < Count; ++i) {
    Items[i].Name = entries[i].Name;
    Items[i].Directory = entries[i].Directory;
  }
  Threads.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) {
    try {
      Threads.emplace_back([this] { Work(); });
    } catch (const std::exception&) {
      break;  // what no thread reads ahead, the caller reads itself
    }
  }
}

tReadAhead::~tReadAhead() {
  {
    std::lock_guard<std::mutex> hold(Lock);
    Stopping = true;
  }
  ForReaders.notify_all();
  for (std::thread& thread : Threads) thread.join();
  ::close(DirFd);
}

// A reader that finds the window full waits until a quarter of it is free
// again, so that readers are woken in batches and not once per file taken.
bool tReadAhead::WindowFull(size_t place) const {
  return place >= Consumed.load() + Window || Buffered.load() >= MostBuffered;
}

bool tReadAhead::WindowRoomy(size_t place) const {
  return place < Consumed.load() + Window - Window / 4 && Buffered.load() < MostBuffered - MostBuffered / 4;
}

void tReadAhead::Work() {
  UseOwnDescriptorTable();
  std::string scratch;
  while (!Stopping.load()) {
    size_t place = Next.load();
    if (place >= Count) return;
    if (WindowFull(place)) {
      std::unique_lock<std::mutex> hold(Lock);
      ++ReadersWaiting;
      // The time limit only guards against a wake-up that crossed the wait.
      while (!Stopping.load() && !WindowRoomy(Next.load()))
        ForReaders.wait_for(hold, std::chrono::milliseconds(5));
      --ReadersWaiting;
      continue;
    }
    if (!Next.compare_exchange_weak(place, place + 1)) continue;
    tItem& item = Items[place];
    uint8_t waiting = rsWaiting;
    if (!item.State.compare_exchange_strong(waiting, rsReading)) continue;  // passed by the taker
    bool read = false;
    try {
      read = Fetch(item, scratch);
    } catch (const std::exception&) {
      read = false;
    }
    if (read) {
      Buffered += SizeOf(item);
    } else {
      std::string().swap(item.Bytes);
      item.Listed = tListedAhead();
      item.Inside.clear();
    }
    item.State.store(read ? rsRead : rsLeft);
  }
}

size_t tReadAhead::SizeOf(const tItem& item) {
  size_t size = item.Bytes.size() + item.Listed.Names.size() * sizeof(tEntryFacts);
  for (const tFileRead& file : item.Inside) size += file.Bytes.size();
  return size;
}

bool tReadAhead::Fetch(tItem& item, std::string& scratch) {
  if (!item.Directory) return ReadWholeFileAt(DirFd, item.Name, LargestFile, scratch, item.Bytes);
  const int fd = ::openat(DirFd, item.Name.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  DIR* d = fstat(fd, &info) == 0 ? fdopendir(fd) : nullptr;
  if (!d) {
    ::close(fd);
    return false;
  }
  tListedAhead& listed = item.Listed;
  listed.Modified = info.st_mtim;
  errno = 0;
  while (dirent* e = readdir(d)) {
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    listed.Names.emplace_back(n);
  }
  bool whole = errno == 0;
  listed.Facts.resize(listed.Names.size());
  for (size_t i = 0; whole && i < listed.Names.size(); ++i) {
    const std::string& name = listed.Names[i];
    const tEntryFacts& facts = listed.Facts[i];
    if (!StatEntryAt(fd, name, listed.Facts[i]) || !ReadsInside) continue;
    tFoundEntry probe;
    probe.Attr = AttributesOfMode(name, facts.Mode);
    probe.Size = S_ISDIR(facts.Mode) ? 0 : facts.Size;
    probe.Name = name;
    if (!ReadsInside(probe)) continue;
    tFileRead file;
    file.Name = name;
    if (ReadWholeFileAt(fd, name, LargestFile, scratch, file.Bytes)) item.Inside.push_back(std::move(file));
  }
  closedir(d);
  return whole;
}

// An item being read when the taker passes it keeps what it read until the
// end: at most one per reader.
void tReadAhead::Release(size_t place) {
  tItem& item = Items[place];
  uint8_t state = rsWaiting;
  if (item.State.compare_exchange_strong(state, rsLeft)) return;
  if (state == rsRead && item.State.compare_exchange_strong(state, rsLeft)) {
    Buffered -= SizeOf(item);
    std::string().swap(item.Bytes);
    item.Listed = tListedAhead();
    item.Inside.clear();
  }
}

// Only the taking thread reads Places and Consumed's own changes.
size_t tReadAhead::PlaceOf(const std::string& hostPath) {
  if (hostPath.size() <= HostDir.size() || hostPath.compare(0, HostDir.size(), HostDir) != 0)
    return Count;
  const std::string_view name = std::string_view(hostPath).substr(HostDir.size());
  if (name.find('/') != std::string_view::npos) return Count;
  // The scan normally opens the files in the order they were expected.
  const size_t next = Consumed.load();
  if (next < Count && Items[next].Name == name) return next;
  if (Places.empty())
    for (size_t i = Count; i-- > 0;) Places[Items[i].Name] = i;
  const auto found = Places.find(name);
  return found == Places.end() ? Count : found->second;
}

bool tReadAhead::Claim(size_t place) {
  const size_t consumed = Consumed.load();
  if (place < consumed) return false;
  for (size_t i = consumed; i < place; ++i) Release(i);
  Consumed.store(place + 1);
  if (ReadersWaiting.load() > 0 && WindowRoomy(Next.load())) {
    std::lock_guard<std::mutex> hold(Lock);
    ForReaders.notify_all();
  }
  tItem& item = Items[place];
  uint8_t state = rsWaiting;
  if (item.State.compare_exchange_strong(state, rsLeft)) return false;  // no reader has come to it
  // A small file or directory is read in microseconds.
  while (state == rsReading) {
    std::this_thread::yield();
    state = item.State.load();
  }
  if (state != rsRead) return false;
  Buffered -= SizeOf(item);
  return true;
}

bool tReadAhead::Take(const std::string& hostPath, std::string& bytes) {
  if (!InsideDir.empty() && hostPath.size() > InsideDir.size() &&
      hostPath.compare(0, InsideDir.size(), InsideDir) == 0) {
    const std::string_view name = std::string_view(hostPath).substr(InsideDir.size());
    for (tFileRead& file : Inside) {
      if (file.Name != name) continue;
      bytes = std::move(file.Bytes);
      file.Name.clear();  // taken
      return true;
    }
    return false;
  }
  const size_t place = PlaceOf(hostPath);
  if (place == Count || Items[place].Directory || !Claim(place)) return false;
  tItem& item = Items[place];
  bytes = std::move(item.Bytes);
  item.Bytes.clear();
  item.State.store(rsLeft);
  return true;
}

bool tReadAhead::TakeListing(const std::string& hostDir, tListedAhead& listed) {
  const size_t place = PlaceOf(hostDir);
  if (place == Count || !Items[place].Directory || !Claim(place)) return false;
  tItem& item = Items[place];
  listed = std::move(item.Listed);
  item.Listed = tListedAhead();
  InsideDir = hostDir + "/";
  Inside = std::move(item.Inside);
  item.Inside.clear();
  item.State.store(rsLeft);
  return true;
}
