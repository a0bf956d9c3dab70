#include "platform/posix/read_ahead.h"

#include "platform/posix/entry_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    : DirFd(dirFd), HostDir(std::move(hostDir)) {
  Items.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) Items[i].Name = std::move(names[i]);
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

// Once a reader has found the window full it waits until a quarter of it
// is free again, so that the readers are woken in batches and not once
// per file taken.
bool tReadAhead::MayReadNext() const {
  const size_t limit = Consumed + (ReadersWaiting > 0 ? Window - Window / 4 : Window);
  return Next < limit && Buffered < MostBuffered;
}

void tReadAhead::Work() {
  UseOwnDescriptorTable();
  std::string scratch;
  for (;;) {
    size_t place;
    {
      std::unique_lock<std::mutex> hold(Lock);
      if (!(Stopping || Next >= Items.size() || MayReadNext())) {
        ++ReadersWaiting;
        ForReaders.wait(hold, [this] { return Stopping || Next >= Items.size() || MayReadNext(); });
        --ReadersWaiting;
      }
      if (Next < Consumed) Next = Consumed;
      if (Stopping || Next >= Items.size()) return;
      place = Next++;
      Items[place].State = rsReading;
    }
    std::string bytes;
    bool read = false;
    try {
      read = ReadWholeFileAt(DirFd, Items[place].Name, LargestFile, scratch, bytes);
    } catch (const std::exception&) {
      read = false;
    }
    bool wake = false;
    {
      std::lock_guard<std::mutex> hold(Lock);
      tItem& item = Items[place];
      if (read && item.Wanted) {
        item.State = rsRead;
        Buffered += bytes.size();
        item.Bytes = std::move(bytes);
      } else {
        item.State = rsLeft;
      }
      wake = ScanWaitsFor == place;
    }
    if (wake) ForScan.notify_one();
  }
}

void tReadAhead::Release(size_t place) {
  tItem& item = Items[place];
  item.Wanted = false;
  Buffered -= item.Bytes.size();
  std::string().swap(item.Bytes);
  if (item.State != rsReading) item.State = rsLeft;
}

// Only the scan's thread reads Places and the names, which stay as made.
size_t tReadAhead::PlaceOf(const std::string& hostPath) {
  if (hostPath.size() <= HostDir.size() || hostPath.compare(0, HostDir.size(), HostDir) != 0)
    return Items.size();
  const std::string_view name = std::string_view(hostPath).substr(HostDir.size());
  if (name.find('/') != std::string_view::npos) return Items.size();
  size_t next;
  {
    std::lock_guard<std::mutex> hold(Lock);
    next = Consumed;
  }
  // The scan normally opens the files in the order they were expected.
  if (next < Items.size() && Items[next].Name == name) return next;
  if (Places.empty())
    for (size_t i = Items.size(); i-- > 0;) Places[Items[i].Name] = i;
  const auto found = Places.find(name);
  return found == Places.end() ? Items.size() : found->second;
}

bool tReadAhead::Take(const std::string& hostPath, std::string& bytes) {
  const size_t place = PlaceOf(hostPath);
  if (place == Items.size()) return false;
  bool wakeReaders = false;
  bool read = false;
  {
    std::unique_lock<std::mutex> hold(Lock);
    if (place < Consumed) return false;
    for (size_t i = Consumed; i < place; ++i) Release(i);
    Consumed = place + 1;
    tItem& item = Items[place];
    if (item.State == rsWaiting) item.State = rsLeft;  // no reader has come to it
    if (item.State == rsReading) {
      ScanWaitsFor = place;
      ForScan.wait(hold, [&item] { return item.State != rsReading; });
      ScanWaitsFor = NoPlace;
    }
    read = item.State == rsRead;
    if (read) {
      bytes = std::move(item.Bytes);
      Buffered -= bytes.size();
      item.Bytes.clear();
      item.State = rsLeft;
    }
    wakeReaders = ReadersWaiting > 0 && MayReadNext();
  }
  if (wakeReaders) ForReaders.notify_all();
  return read;
}
