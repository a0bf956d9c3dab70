#include "platform/posix/read_ahead.h"

#include "platform/posix/entry_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <exception>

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

bool ReadWholeFileAt(int dirFd, const std::string& name, size_t limit, std::string& scratch,
                     std::string& bytes) {
  const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool whole = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
               info.st_size >= 0 && static_cast<uint64_t>(info.st_size) <= limit;
  if (whole) {
    const size_t sizeAtOpen = static_cast<size_t>(info.st_size);
    // One byte more than the limit tells a file that grew past it.
    scratch.resize(limit + 1);
    size_t got = 0;
    for (;;) {
      const size_t wanted = scratch.size() - got;
      const ssize_t n = ::read(fd, &scratch[got], wanted);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        whole = false;
        break;
      }
      got += static_cast<size_t>(n);
      if (n == 0 || (static_cast<size_t>(n) < wanted && got >= sizeAtOpen)) break;
      if (got == scratch.size()) {
        whole = false;
        break;
      }
    }
    if (whole) bytes.assign(scratch, 0, got);
  }
  ::close(fd);
  return whole;
}

tReadAhead::tReadAhead(int dirFd, std::string hostDir, std::vector<std::string> names, unsigned threads)
    : DirFd(dirFd), HostDir(std::move(hostDir)), Items(new tItem[names.size()]), Count(names.size()) {
  for (size_t i = 0; i < Count; ++i) Items[i].Name = std::move(names[i]);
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
      read = ReadWholeFileAt(DirFd, item.Name, LargestFile, scratch, item.Bytes);
    } catch (const std::exception&) {
      read = false;
    }
    if (read) Buffered += item.Bytes.size();
    else std::string().swap(item.Bytes);
    item.State.store(read ? rsRead : rsLeft);
  }
}

// An item being read when the taker passes it keeps its bytes until the
// end: at most one per reader.
void tReadAhead::Release(size_t place) {
  tItem& item = Items[place];
  uint8_t state = rsWaiting;
  if (item.State.compare_exchange_strong(state, rsLeft)) return;
  if (state == rsRead && item.State.compare_exchange_strong(state, rsLeft)) {
    Buffered -= item.Bytes.size();
    std::string().swap(item.Bytes);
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

bool tReadAhead::Take(const std::string& hostPath, std::string& bytes) {
  const size_t place = PlaceOf(hostPath);
  if (place == Count) return false;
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
  // A small file is read in microseconds.
  while (state == rsReading) {
    std::this_thread::yield();
    state = item.State.load();
  }
  if (state != rsRead) return false;
  bytes = std::move(item.Bytes);
  Buffered -= bytes.size();
  item.Bytes.clear();
  item.State.store(rsLeft);
  return true;
}
