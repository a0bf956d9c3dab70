// Clock, drives, memory, environment and program path on the POSIX host.
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/posix/last_failure.h"
#include "platform/posix/mount_table.h"
#include "platform/posix/posix_platform.h"

#ifdef VNT_TEST_CLOCK
namespace {
// Test builds only: VNT_TEST_CLOCK="YYYY-MM-DD hh:mm:ss" holds the local
// clock at that moment. A sanitized program cannot have a clock library
// preloaded into it (it hangs at start-up), so its end-to-end tests freeze
// the clock this way.
bool TestClock(time_t& at) {
  const char* fixed = getenv("VNT_TEST_CLOCK");
  if (!fixed) return false;
  struct tm t {};
  if (sscanf(fixed, "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday,
             &t.tm_hour, &t.tm_min, &t.tm_sec) != 6)
    return false;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  t.tm_isdst = -1;
  at = mktime(&t);  // local time
  return at != time_t(-1);
}

bool TestClock(struct tm& local) {
  time_t at;
  return TestClock(at) && localtime_r(&at, &local);  // also gives the weekday
}
}  // namespace
#endif

tDateTime tPosixPlatform::LocalNow() {
  struct tm local {};
#ifdef VNT_TEST_CLOCK
  if (!TestClock(local))
#endif
  {
    // The queue asks for every new entry: within one second (and one
    // zone, as tzset last set it) the answer is the one given last.
    const time_t now = time(nullptr);
    if (now == Clock.Second && Clock.Zone.Same()) return Clock.Local;
    localtime_r(&now, &local);
    Clock.Second = now;
    Clock.Zone.Take();
    Clock.Local = LocalTimeOf(local);
    return Clock.Local;
  }
  return LocalTimeOf(local);
}

int tPosixPlatform::UtcOffsetMinutes() {
  struct tm local {};
#ifdef VNT_TEST_CLOCK
  if (!TestClock(local))
#endif
  {
    const time_t now = time(nullptr);
    localtime_r(&now, &local);
  }
  return static_cast<int>(local.tm_gmtoff / 60);
}

int64_t tPosixPlatform::UniversalSeconds() {
#ifdef VNT_TEST_CLOCK
  time_t fixed;
  if (TestClock(fixed)) return fixed;
#endif
  return time(nullptr);
}

uint32_t tPosixPlatform::ProcessNumber() { return static_cast<uint32_t>(getpid()); }

tDateTime tPosixPlatform::LocalTimeOf(const struct tm& local) {
  tDateTime t;
  t.Year = static_cast<uint16_t>(local.tm_year + 1900);
  t.Month = static_cast<uint16_t>(local.tm_mon + 1);
  t.Day = static_cast<uint16_t>(local.tm_mday);
  t.Hour = static_cast<uint16_t>(local.tm_hour);
  t.Minute = static_cast<uint16_t>(local.tm_min);
  t.Second = static_cast<uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  t.DayOfWeek = static_cast<uint16_t>(local.tm_wday);
  return t;
}

uint32_t tPosixPlatform::DriveMask() {
  uint32_t mask = 0;
  for (const tMountedDrive& drive : HostDrives()) mask |= 1u << (drive.Letter - 'A');
  return mask;
}

std::string tPosixPlatform::DriveLabel(char letter) {
  const tMountedDrive* drive = HostDrive(letter);
  return drive ? drive->MountPoint : std::string();
}

std::string tPosixPlatform::DriveFileSystem(char letter) {
  const tMountedDrive* drive = HostDrive(letter);
  return drive && !drive->FileSystem.empty() ? drive->FileSystem : "Unknown";
}

bool tPosixPlatform::DriveSpaceBasic(char letter, int64_t& total, int64_t& free) {
  total = free = -1;
  const tMountedDrive* drive = HostDrive(letter);
  struct statvfs info;
  if (!drive || statvfs(drive->MountPoint.c_str(), &info) != 0) return false;
  total = static_cast<int64_t>(info.f_blocks) * static_cast<int64_t>(info.f_frsize);
  free = static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
  return true;
}

bool tPosixPlatform::DriveSpaceExtended(char letter, int64_t& total, int64_t& freeToCaller) {
  return DriveSpaceBasic(letter, total, freeToCaller);
}

namespace {
// The "Name: value kB" figures of a /proc file, in bytes; -1 when absent.
void ProcFigures(const char* file, const char* const* keys, long long* figures, size_t count) {
  for (size_t i = 0; i < count; ++i) figures[i] = -1;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    for (size_t i = 0; i < count; ++i) {
      const size_t length = std::char_traits<char>::length(keys[i]);
      if (figures[i] >= 0 || line.compare(0, length, keys[i]) != 0) continue;
      std::istringstream value(line.substr(length));
      long long kilobytes = 0;
      if (value >> kilobytes) figures[i] = kilobytes * 1024;
    }
  }
}

long long MeasuredAvailableMemory() {
  static const char* const MemKeys[] = {"MemAvailable:", "SwapFree:"};
  static const char* const SelfKeys[] = {"VmSize:"};
  long long mem[2], self[1];
  ProcFigures("/proc/meminfo", MemKeys, mem, 2);
  const long long physical = (mem[0] > 0 ? mem[0] : 0) + (mem[1] > 0 ? mem[1] : 0);
  long long addressSpace = 1LL << 47;  // user address space of x86-64
  struct rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    addressSpace = static_cast<long long>(limit.rlim_cur);
  ProcFigures("/proc/self/status", SelfKeys, self, 1);
  if (self[0] > 0) addressSpace = addressSpace > self[0] ? addressSpace - self[0] : 0;
  return physical < addressSpace ? physical : addressSpace;
}

// Processor time and peak resident size of this process, from its own
// accounting (neither is touched by a preloaded clock).
void OwnUsage(long long& microseconds, long long& peakBytes) {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  microseconds = (static_cast<long long>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000 +
                 usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  peakBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
}

// Memory is checked before every listed entry, queue entry and report line.
// The /proc figures are read again after every quarter second of processor
// time; in between, what the process has grown by since is taken off them,
// and that growth is asked for at every 64th check only (the checks in
// between give the same figure: they guard records of some bytes each).
constexpr long long RereadMicroseconds = 250000;
constexpr unsigned UsageEvery = 64;
}  // namespace

uint32_t tPosixPlatform::AvailableMemory() {
  if (Memory.Measured && ++Memory.ChecksSinceUsage < UsageEvery) return Memory.Last;
  Memory.ChecksSinceUsage = 0;
  long long now = 0, peak = 0;
  OwnUsage(now, peak);
  long long available;
  if (!Memory.Measured || now - Memory.MeasuredAt >= RereadMicroseconds) {
    Memory.Figure = MeasuredAvailableMemory();
    Memory.Measured = true;
    Memory.MeasuredAt = now;
    Memory.PeakThen = peak;
    available = Memory.Figure;
  } else {
    const long long grown = peak > Memory.PeakThen ? peak - Memory.PeakThen : 0;
    available = Memory.Figure > grown ? Memory.Figure - grown : 0;
  }
  if (available > 4294967295LL) available = 4294967295LL;
  Memory.Last = static_cast<uint32_t>(available);
  return Memory.Last;
}

bool tPosixPlatform::EnvironmentValue(const std::string& name, std::string& value) {
  const char* v = getenv(name.c_str());
  if (!v) return false;
  value = std::string(v).substr(0, 32767);
  return true;
}

std::string tPosixPlatform::ExecutablePath() {
  char buffer[PATH_MAX + 1];
  const ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string("./vnt32");
}

// Set by the build from the installation's prefix (/etc for /usr).
#ifndef VNT_SYSCONFDIR
#define VNT_SYSCONFDIR "/usr/local/etc"
#endif

std::string tPosixPlatform::InstalledConfigurationFile() {
  return std::string(VNT_SYSCONFDIR) + "/vantor/VNT.CTL";
}

tFailure tPosixPlatform::LastFailure() {
  const int error = NotedFailure();
  tFailure failure;
  failure.Missing = error == ENOENT || error == ENOTDIR;
  failure.Reason = error == 0 ? "unknown error" : std::strerror(error);
  return failure;
}
