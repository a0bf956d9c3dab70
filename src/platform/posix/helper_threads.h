// How many threads the host layer may run at once: the processors the
// process may use (its affinity mask, which taskset and a container's cpuset
// narrow), none but the calling one when fewer than three are usable, and
// no more than VNT_THREADS when that is set. VNT_THREADS=N asks for up to N
// (never more than the usable processors, also on two); VNT_THREADS=0 (or
// 1) keeps every operation on the calling thread.
#pragma once

#include <functional>
#include <thread>
#include <vector>

// The threads that may run at once, the calling one included: at least 1.
unsigned UsableThreads();

// The rule behind it: at most cpus (at least 1), and at most the number
// setting gives when it is a decimal number (0 counting as 1). A null or
// malformed setting leaves cpus, or 1 when cpus is below three.
unsigned ThreadsAllowed(unsigned cpus, const char* setting);

// The processors in the calling thread's affinity mask; 1 when it cannot be
// read.
unsigned UsableCpus();

// count threads running work, of which the first starts the others: the
// calling thread pays for one start instead of count (each costs it tens
// of microseconds, more while other threads fault pages in).
class tHelperGroup {
 public:
  tHelperGroup(unsigned count, std::function<void()> work);
  ~tHelperGroup() { Join(); }
  tHelperGroup(const tHelperGroup&) = delete;
  tHelperGroup& operator=(const tHelperGroup&) = delete;

  // False when not even the first thread could start.
  bool Started() const { return First.joinable(); }
  // Waits until every thread has returned from work.
  void Join();

 private:
  const std::function<void()> Work;
  std::thread First;
  std::vector<std::thread> Others;  // the first thread's own
};
