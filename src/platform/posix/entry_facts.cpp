// Directory entries looked up several at once.
#include "platform/posix/entry_facts.h"

#include "platform/posix/helper_threads.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Below this many names per thread a thread costs more than it saves.
constexpr size_t NamesPerThread = 1024;
constexpr unsigned MostThreads = 4;
// The helpers that look up a listing's names while it is read.
constexpr unsigned MostListingHelpers = 7;
// Threads take runs of names, so that they do not contend for the counter.
constexpr size_t RunLength = 256;

}  // namespace

bool StatEntryAt(int dirFd, const std::string& name, tEntryFacts& facts) {
  struct stat info;
  if (fstatat(dirFd, name.c_str(), &info, 0) != 0) {
    facts.Error = errno;
    return false;
  }
  facts.Size = static_cast<int64_t>(info.st_size);
  facts.Modified = static_cast<long long>(info.st_mtime);
  facts.Mode = static_cast<uint32_t>(info.st_mode);
  facts.Found = true;
  return true;
}

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VNT_THREAD_SANITIZER 1
#endif
#endif

void UseOwnDescriptorTable() {
#ifndef VNT_THREAD_SANITIZER
  // Without it the thread works as well, only dearer. The thread sanitizer
  // keeps one record of descriptors per process, which a table of the
  // thread's own would confuse.
  (void)unshare(CLONE_FILES);
#endif
}

uint8_t AttributesOfMode(const std::string& name, uint32_t mode) {
  uint8_t attr = S_ISDIR(mode) ? faDirectory : faArchive;
  if (!name.empty() && name[0] == '.') attr |= faHidden;
  if (!(mode & S_IWUSR)) attr |= faReadOnly;
  return attr;
}

unsigned StatThreadsFor(size_t count, unsigned cores) {
  size_t threads = count / NamesPerThread;
  if (threads > cores) threads = cores;
  if (threads > MostThreads) threads = MostThreads;
  return threads < 1 ? 1 : static_cast<unsigned>(threads);
}

void StatEntriesAt(int dirFd, const std::vector<std::string>& names,
                   const std::vector<uint32_t>& places, std::vector<tEntryFacts>& facts) {
  facts.assign(places.size(), tEntryFacts());
  std::atomic<size_t> next{0};
  auto work = [&]() {
    for (;;) {
      const size_t start = next.fetch_add(RunLength, std::memory_order_relaxed);
      if (start >= places.size()) return;
      const size_t end = start + RunLength < places.size() ? start + RunLength : places.size();
      for (size_t i = start; i < end; ++i) StatEntryAt(dirFd, names[places[i]], facts[i]);
    }
  };
  // Too few names for a second thread need no look at the mask, which is a
  // system call per listing.
  const unsigned threads =
      places.size() < 2 * NamesPerThread ? 1u : StatThreadsFor(places.size(), UsableThreads());
  std::vector<std::thread> helpers;
  helpers.reserve(threads);
  for (unsigned i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back([&work] {
        UseOwnDescriptorTable();
        work();
      });
    } catch (const std::exception&) {
      break;  // the threads started so far, and this one, do the rest
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

namespace {

// A listing's names handed to the helpers in runs as they are read: a run
// is the names of places [Start, Start + Names.size()), and its facts.
struct tRun {
  size_t Start = 0;
  std::vector<std::string> Names;
  std::vector<tEntryFacts> Facts;
};

struct tListingRuns {
  std::mutex Lock;
  std::condition_variable More;      // a run handed, or the listing read
  std::condition_variable LookedUp;  // every run has its facts
  std::vector<tRun> Runs;
  size_t Next = 0;      // the first run no helper has taken
  size_t Finished = 0;  // the runs with their facts
  unsigned Idle = 0;    // helpers waiting for a run
  bool Listed = false;
  bool Awaited = false;  // the lister waits for the last facts
};

void WorkOnRuns(int dirFd, tListingRuns& shared) {
  std::unique_lock<std::mutex> hold(shared.Lock);
  for (;;) {
    if (shared.Next >= shared.Runs.size()) {
      if (shared.Listed) return;
      ++shared.Idle;
      shared.More.wait(hold);
      --shared.Idle;
      continue;
    }
    const size_t place = shared.Next++;
    std::vector<std::string> names = std::move(shared.Runs[place].Names);
    hold.unlock();
    std::vector<tEntryFacts> facts(names.size());
    for (size_t i = 0; i < names.size(); ++i) StatEntryAt(dirFd, names[i], facts[i]);
    names = std::vector<std::string>();
    hold.lock();
    shared.Runs[place].Facts = std::move(facts);
    if (++shared.Finished == shared.Runs.size() && shared.Awaited) shared.LookedUp.notify_one();
  }
}

}  // namespace

unsigned ListingHelpersFor(unsigned threads) {
  const unsigned helpers = threads < 1 ? 0 : threads - 1;
  return helpers < MostListingHelpers ? helpers : MostListingHelpers;
}

// The calling thread only reads the listing and hands its names on; the
// helpers make every lookup, so that the thread the scan waits on makes as
// few system calls as it can.
int ListEntriesAt(DIR* d, const std::function<bool(const std::string&)>& wanted, std::vector<std::string>& names,
                  std::vector<uint32_t>& places, std::vector<tEntryFacts>& facts) {
  const int dirFd = dirfd(d);
  tListingRuns shared;
  std::unique_ptr<tHelperGroup> helpers;
  // Until the listing is long enough to share out, the names are only
  // collected; then the helpers start on them while the rest is read.
  size_t handed = 0;
  auto hand = [&](size_t end) {
    tRun run;
    run.Start = handed;
    run.Names.reserve(end - handed);
    for (; handed < end; ++handed) run.Names.push_back(names[places[handed]]);
    std::lock_guard<std::mutex> hold(shared.Lock);
    shared.Runs.push_back(std::move(run));
    if (shared.Idle > 0) shared.More.notify_one();
  };
  int readError = 0;
  bool allRead = false;
  for (;;) {
    errno = 0;
    const dirent* e = readdir(d);
    if (!e) {
      readError = errno;
      allRead = true;
      break;
    }
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    names.emplace_back(n);
    if (!wanted(names.back())) continue;
    places.push_back(static_cast<uint32_t>(names.size() - 1));
    if (!helpers && places.size() == NamesPerThread) {
      try {
        helpers = std::make_unique<tHelperGroup>(ListingHelpersFor(UsableThreads()), [dirFd, &shared] {
          UseOwnDescriptorTable();
          WorkOnRuns(dirFd, shared);
        });
      } catch (const std::exception&) {
        helpers.reset();
      }
      if (!helpers || !helpers->Started()) {
        helpers.reset();
        break;
      }
    }
    if (helpers && places.size() - handed >= RunLength) hand(places.size());
  }
  if (!helpers) {
    // A short listing, or no helper could start: as StatEntriesAt does.
    while (!allRead) {
      errno = 0;
      const dirent* e = readdir(d);
      if (!e) {
        if (readError == 0) readError = errno;
        break;
      }
      const char* n = e->d_name;
      if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
      names.emplace_back(n);
      if (wanted(names.back())) places.push_back(static_cast<uint32_t>(names.size() - 1));
    }
    StatEntriesAt(dirFd, names, places, facts);
    return readError;
  }
  if (handed < places.size()) hand(places.size());
  {
    std::unique_lock<std::mutex> hold(shared.Lock);
    shared.Listed = true;
    if (shared.Idle > 0) shared.More.notify_all();
    shared.Awaited = true;
    while (shared.Finished < shared.Runs.size()) shared.LookedUp.wait(hold);
  }
  helpers->Join();
  facts.resize(places.size());
  for (tRun& run : shared.Runs) std::copy(run.Facts.begin(), run.Facts.end(), facts.begin() + static_cast<std::ptrdiff_t>(run.Start));
  return readError;
}
