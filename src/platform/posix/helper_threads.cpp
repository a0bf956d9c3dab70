#include "platform/posix/helper_threads.h"

#include <sched.h>

#include <cstdlib>
#include <exception>
#include <utility>

unsigned UsableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count < 1 ? 1u : static_cast<unsigned>(count);
}

namespace {

// On two processors the helpers cost more than they save: the scan's own
// thread and the helpers share the two with the kernel's work for them
// (bench/README.md, sixth round).
constexpr unsigned FewestCpusForHelpers = 3;

}  // namespace

unsigned ThreadsAllowed(unsigned cpus, const char* setting) {
  const unsigned allowed = cpus < 1 ? 1u : cpus;
  const unsigned unset = allowed < FewestCpusForHelpers ? 1u : allowed;
  if (!setting || *setting < '0' || *setting > '9') return unset;
  unsigned long value = 0;
  for (const char* c = setting; *c; ++c) {
    if (*c < '0' || *c > '9') return unset;
    if (value < 1000000) value = value * 10 + static_cast<unsigned long>(*c - '0');
  }
  if (value < 1) value = 1;
  return value < allowed ? static_cast<unsigned>(value) : allowed;
}

// Asked each time: the mask is one system call, and a caller may change it.
unsigned UsableThreads() { return ThreadsAllowed(UsableCpus(), std::getenv("VNT_THREADS")); }

tHelperGroup::tHelperGroup(unsigned count, std::function<void()> work) : Work(std::move(work)) {
  if (count == 0) return;
  try {
    First = std::thread([this, count] {
      for (unsigned i = 1; i < count; ++i) {
        try {
          Others.emplace_back([this] { Work(); });
        } catch (const std::exception&) {
          break;  // the threads started so far do the work
        }
      }
      Work();
      for (std::thread& other : Others) other.join();
    });
  } catch (const std::exception&) {
    // No thread: Started() tells the caller to do the work itself.
  }
}

void tHelperGroup::Join() {
  if (First.joinable()) First.join();
}
