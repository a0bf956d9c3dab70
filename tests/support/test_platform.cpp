/*
 * Puts a host that the test controls under the program: file work goes to the real POSIX layer,
 * while console output is recorded and environment and drive queries are answered from fields that
 * the test fills. tTestEnvironment installs this platform and resets the program's state at both
 * ends of a test. The temporary directory and the time helpers give a test files of its own with
 * known modification times.
 */
#include "support/test_platform.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "driver/console.h"
#include "platform/build_info.h"

bool tTestPlatform::EnvironmentValue(const std::string& name, std::string& value) {
  const auto found = Environment.find(name);
  if (found == Environment.end()) return false;
  value = found->second;
  return true;
}

void tTestPlatform::ConsoleWrite(const char* data, size_t size) {
  Console.append(data, size);
  Transcript.append(data, size);
  if (InWarning) Warnings.append(data, size);
}

// Goes into Transcript alone: attribute 0x1F after "ab" gives 'a', 'b', 0x00, 0x1F there, while
// Console keeps just "ab".
void tTestPlatform::ConsoleSetAttribute(uint8_t attribute) {
  Transcript += '\0';
  Transcript += static_cast<char>(attribute);
}

const tTestDrive* tTestPlatform::Find(char letter) const {
  for (const tTestDrive& drive : Drives)
    if (drive.Letter == letter) return &drive;
  return nullptr;
}

uint32_t tTestPlatform::DriveMask() {
  if (RealDrives) return tPosixPlatform::DriveMask();
  uint32_t mask = 0;
  // Bit 0 stands for A, so drives C and D give 4 | 8 = 12. Letters must be capitals from A to Z.
  for (const tTestDrive& drive : Drives) mask |= 1u << (drive.Letter - 'A');
  return mask;
}

std::string tTestPlatform::DriveLabel(char letter) {
  if (RealDrives) return tPosixPlatform::DriveLabel(letter);
  const tTestDrive* drive = Find(letter);
  return drive ? drive->Label : std::string();
}

std::string tTestPlatform::DriveFileSystem(char letter) {
  if (RealDrives) return tPosixPlatform::DriveFileSystem(letter);
  const tTestDrive* drive = Find(letter);
  return drive ? drive->FileSystem : "Unknown";
}

bool tTestPlatform::DriveSpaceBasic(char letter, int64_t& total, int64_t& free) {
  if (RealDrives) return tPosixPlatform::DriveSpaceBasic(letter, total, free);
  const tTestDrive* drive = Find(letter);
  // A drive that is not listed and one set to fail look alike to the caller: both sizes -1, and
  // false.
  if (!drive || drive->BasicFails) {
    total = free = -1;
    return false;
  }
  total = drive->Total;
  free = drive->Free;
  return true;
}

bool tTestPlatform::DriveSpaceExtended(char letter, int64_t& total, int64_t& freeToCaller) {
  const tTestDrive* drive = Find(letter);
  if (!ExtendedQuery || !drive || drive->ExtendedFails) {
    total = freeToCaller = -1;
    return false;
  }
  total = drive->ExtendedTotal;
  freeToCaller = drive->ExtendedFree;
  return true;
}

tTestEnvironment::tTestEnvironment() {
  // Host goes in before the resets here and out after them in the destructor, so a reset that
  // reaches for the platform finds this one.
  SetPlatform(&Host);
  SetBuild(&Win32Build);
  ResetAllState();
}

tTestEnvironment::~tTestEnvironment() {
  ResetAllState();
  SetPlatform(nullptr);
  SetBuild(&Win32Build);
}

tTempDir::tTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vnt-test-XXXXXX").string();
  // mkdtemp replaces the six X's in pattern's own buffer, so pattern then holds the name of the
  // directory made.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  Dir = pattern;
}

tTempDir::~tTempDir() {
  // Each directory is opened up before the iterator steps into it; links are passed over, as chmod
  // would follow them out of the tree. Errors go into ignored so that the destructor does not
  // throw for them.
  std::error_code ignored;
  // Directories made read-only by a test must be writable to be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(Dir, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      chmod(it->path().c_str(), 0755);
  chmod(Dir.c_str(), 0755);
  std::filesystem::remove_all(Dir, ignored);
}

void tTempDir::Write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = std::filesystem::path(Dir) / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string tTempDir::Read(const std::string& name) const {
  std::ifstream in(std::filesystem::path(Dir) / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void tTempDir::MakeDir(const std::string& name) const {
  std::filesystem::create_directories(std::filesystem::path(Dir) / name);
}

namespace {
std::tm Broken(int year, int month, int day, int hour, int minute, int second) {
  std::tm when{};
  // std::tm counts years from 1900 and months from 0: December 2026 is 126 and 11.
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  // -1 leaves it to mktime to find out whether summer time holds at that moment.
  when.tm_isdst = -1;
  return when;
}
}  // namespace

long long UtcTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm when = Broken(year, month, day, hour, minute, second);
  return static_cast<long long>(timegm(&when));
}

long long LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm when = Broken(year, month, day, hour, minute, second);
  return static_cast<long long>(std::mktime(&when));
}

bool SetFileTime(const std::string& path, long long unixTime) {
  const timeval times[2] = {{static_cast<time_t>(unixTime), 0}, {static_cast<time_t>(unixTime), 0}};
  return utimes(path.c_str(), times) == 0;
}
