// The threads the host layer may run at once: never more than the
// processors the process may use, fewer when VNT_THREADS says so.
#include <gtest/gtest.h>
#include <sched.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/posix/helper_threads.h"

namespace {

// Restores the affinity mask and VNT_THREADS as they were.
class tThreadSettings {
 public:
  tThreadSettings() {
    CPU_ZERO(&Mask);
    Saved = sched_getaffinity(0, sizeof Mask, &Mask) == 0;
    const char* value = std::getenv("VNT_THREADS");
    HadValue = value != nullptr;
    if (value) Value = value;
  }
  ~tThreadSettings() {
    if (Saved) sched_setaffinity(0, sizeof Mask, &Mask);
    if (HadValue) setenv("VNT_THREADS", Value.c_str(), 1);
    else unsetenv("VNT_THREADS");
  }
  const cpu_set_t& Original() const { return Mask; }

 private:
  cpu_set_t Mask;
  bool Saved = false;
  bool HadValue = false;
  std::string Value;
};

}  // namespace

TEST(HelperThreads, NeverMoreThanTheUsableCpus) {
  const char* settings[] = {nullptr, "", "0", "1", "2", "3", "7", "64", "100000000000", "x", "4x", "-1", " 2"};
  for (unsigned cpus = 0; cpus <= 130; ++cpus) {
    for (const char* setting : settings) {
      const unsigned allowed = ThreadsAllowed(cpus, setting);
      const char* shown = setting ? setting : "(unset)";
      EXPECT_GE(allowed, 1u) << cpus << " cpus, VNT_THREADS " << shown;
      EXPECT_LE(allowed, cpus < 1 ? 1u : cpus) << cpus << " cpus, VNT_THREADS " << shown;
    }
    EXPECT_EQ(ThreadsAllowed(cpus, "0"), 1u) << "VNT_THREADS=0 leaves one thread";
    EXPECT_EQ(ThreadsAllowed(cpus, nullptr), cpus < 3 ? 1u : cpus)
        << "unset: every usable cpu from three on, the caller's alone below";
  }
  EXPECT_EQ(ThreadsAllowed(8, "3"), 3u);
  EXPECT_EQ(ThreadsAllowed(8, "junk"), 8u) << "a malformed setting is not taken";
  EXPECT_EQ(ThreadsAllowed(2, "junk"), 1u);
  EXPECT_EQ(ThreadsAllowed(2, "2"), 2u) << "asked for, both of two cpus";
}

// The mask, not the processors the system has, and the variable on top.
TEST(HelperThreads, TheAffinityMaskAndTheVariable) {
  tThreadSettings restore;
  unsetenv("VNT_THREADS");
  const unsigned cpus = static_cast<unsigned>(CPU_COUNT(&restore.Original()));
  EXPECT_EQ(UsableThreads(), cpus < 3 ? 1u : cpus);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &restore.Original())) continue;
    CPU_SET(cpu, &one);
    break;
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(UsableCpus(), 1u);
  EXPECT_EQ(UsableThreads(), 1u) << "one usable cpu, no helper thread";
  ASSERT_EQ(sched_setaffinity(0, sizeof restore.Original(), &restore.Original()), 0);
  setenv("VNT_THREADS", "0", 1);
  EXPECT_EQ(UsableThreads(), 1u);
}

// A group runs its work once on each of its threads, none of them the
// caller's, all at once (each waits here for the others), and is done when
// joined; a group of none starts nothing.
TEST(HelperThreads, AGroupRunsTheWorkOnEachOfItsThreads) {
  for (unsigned count : {1u, 2u, 7u}) {
    std::mutex lock;
    std::condition_variable all;
    std::set<std::thread::id> seen;
    unsigned runs = 0;
    tHelperGroup group(count, [&] {
      std::unique_lock<std::mutex> hold(lock);
      ++runs;
      seen.insert(std::this_thread::get_id());
      all.notify_all();
      all.wait(hold, [&] { return runs >= count; });
    });
    EXPECT_TRUE(group.Started());
    group.Join();
    EXPECT_EQ(runs, count);
    EXPECT_EQ(seen.size(), count);
    EXPECT_EQ(seen.count(std::this_thread::get_id()), 0u);
  }
  unsigned runs = 0;
  tHelperGroup none(0, [&] { ++runs; });
  EXPECT_FALSE(none.Started());
  none.Join();
  EXPECT_EQ(runs, 0u);
}
