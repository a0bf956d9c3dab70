// Directory entries looked up several at once.
#include "platform/posix/entry_facts.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <exception>
#include <thread>

namespace {

// Below this many names per thread a thread costs more than it saves.
constexpr size_t NamesPerThread = 1024;
constexpr unsigned MostThreads = 4;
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

void UseOwnDescriptorTable() {
  // Without it the thread works as well, only dearer.
  (void)unshare(CLONE_FILES);
}

uint8_t AttributesOfMode(const std::string& name, uint32_t mode) {
  uint8_t attr = S_ISDIR(mode) ? faDirectory : faArchive;
  if (!name.empty() && name[0] == '.') attr |= faHidden;
  if (!(mode & S_IWUSR)) attr |= faReadOnly;
  return attr;
}

unsigned HostCores() {
  static const unsigned cores = std::thread::hardware_concurrency();
  return cores;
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
  const unsigned threads = StatThreadsFor(places.size(), HostCores());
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
