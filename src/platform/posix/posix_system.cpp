// Clock, drives, memory, environment, program path, console and exit on
// the POSIX host.
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/posix/mount_table.h"
#include "platform/posix/posix_platform.h"
#include "platform/posix/terminal_text.h"

#ifdef VNT_TEST_CLOCK
namespace {
// Test builds only: VNT_TEST_CLOCK="YYYY-MM-DD hh:mm:ss" holds the local
// clock at that moment. A sanitized program cannot have a clock library
// preloaded into it (it hangs at start-up), so its end-to-end tests freeze
// the clock this way.
bool TestClock(struct tm& local) {
  const char* fixed = getenv("VNT_TEST_CLOCK");
  if (!fixed) return false;
  struct tm t {};
  if (sscanf(fixed, "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday,
             &t.tm_hour, &t.tm_min, &t.tm_sec) != 6)
    return false;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  t.tm_isdst = -1;
  const time_t at = mktime(&t);  // local time; also gives the weekday
  return at != time_t(-1) && localtime_r(&at, &local);
}
}  // namespace
#endif

tDateTime tPosixPlatform::LocalNow() {
  struct tm local {};
#ifdef VNT_TEST_CLOCK
  if (!TestClock(local))
#endif
  {
    const time_t now = time(nullptr);
    localtime_r(&now, &local);
  }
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
// A "Name: value kB" figure of a /proc file, in bytes; -1 when absent.
long long ProcFigure(const char* file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::istringstream value(line.substr(key.size()));
    long long kilobytes = 0;
    if (value >> kilobytes) return kilobytes * 1024;
  }
  return -1;
}
}  // namespace

uint32_t tPosixPlatform::AvailableMemory() {
  long long physical = 0;
  const long long available = ProcFigure("/proc/meminfo", "MemAvailable:");
  const long long swap = ProcFigure("/proc/meminfo", "SwapFree:");
  physical = (available > 0 ? available : 0) + (swap > 0 ? swap : 0);
  long long addressSpace = 1LL << 47;  // user address space of x86-64
  struct rlimit limit;
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    addressSpace = static_cast<long long>(limit.rlim_cur);
  const long long used = ProcFigure("/proc/self/status", "VmSize:");
  if (used > 0) addressSpace = addressSpace > used ? addressSpace - used : 0;
  long long figure = physical < addressSpace ? physical : addressSpace;
  if (figure > 4294967295LL) figure = 4294967295LL;
  return static_cast<uint32_t>(figure);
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

void tPosixPlatform::ConsoleWrite(const char* data, size_t size) {
  if (ConsoleIsTerminal < 0) ConsoleIsTerminal = isatty(STDOUT_FILENO) ? 1 : 0;
  const std::string shown = ConsoleIsTerminal ? Cp437ToUtf8(data, size) : std::string(data, size);
  const char* bytes = shown.data();
  size_t left = shown.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes, left);
    if (n <= 0) return;  // a closed console loses the text, nothing else
    bytes += n;
    left -= static_cast<size_t>(n);
  }
}

void tPosixPlatform::ConsoleSetAttribute(uint8_t attribute) {
  Attribute = attribute;
  if (ConsoleIsTerminal < 0) ConsoleIsTerminal = isatty(STDOUT_FILENO) ? 1 : 0;
  if (!ConsoleIsTerminal) return;
  const std::string sgr = SgrOfAttribute(attribute);
  if (::write(STDOUT_FILENO, sgr.data(), sgr.size()) < 0) return;
}

void tPosixPlatform::Terminate(int exitCode) {
  if (ConsoleIsTerminal == 1 && Attribute != 0x07) {
    const std::string sgr = SgrOfAttribute(0x07);
    if (::write(STDOUT_FILENO, sgr.data(), sgr.size()) < 0) {
    }
  }
  _exit(exitCode & 0xFF);
}
