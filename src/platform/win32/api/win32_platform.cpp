/*
 * Answers questions about time, memory, the environment and the program's own path through Windows
 * calls, and fills the start-up state of the platform object. The constructor takes the standard
 * output handle; two start-up methods store the extended space query and the time separator. Until
 * they run, the query is null, so DriveSpaceExtended fails, and the separator is a colon.
 */
#include "platform/win32/api/win32_platform.h"

#include <windows.h>

#include <vector>

#include "platform/win32/api/memory_figure.h"
#include "platform/win32/api/time_separator.h"

tWin32Platform::tWin32Platform()
    : ConsoleHandle(GetStdHandle(STD_OUTPUT_HANDLE)) {}

// Null when the module is not loaded or lacks the entry. No reference to the module is taken, so
// the pointer is good only while the module stays loaded.
void* LoadedModuleEntry(const char* module, const char* entry) {
  HMODULE handle = GetModuleHandleA(module);
  if (handle == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(handle, entry));
}

void tWin32Platform::LookUpExtendedQuery(const tEntryResolver& resolve) {
  ExtendedQuery = LookUpExtendedSpaceQuery(resolve);
}

void tWin32Platform::ReadTimeSeparator() {
  char answer[16] = {};
  // The length counts the terminating zero and is 0 when the call fails.
  const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, answer,
                                    sizeof answer);
  Separator = TimeSeparatorOf(answer, length);
}

tDateTime tWin32Platform::LocalNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  tDateTime result;
  result.Year = now.wYear;
  result.Month = now.wMonth;
  result.Day = now.wDay;
  result.Hour = now.wHour;
  result.Minute = now.wMinute;
  result.Second = now.wSecond;
  result.DayOfWeek = now.wDayOfWeek;
  return result;
}

// The local file time of this moment less its UTC file time, in the units
// of 100 ns that file times count.
int tWin32Platform::UtcOffsetMinutes() {
  FILETIME utc, local;
  GetSystemTimeAsFileTime(&utc);
  if (!FileTimeToLocalFileTime(&utc, &local)) return 0;
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  // Two hours east of UTC give 72,000,000,000 / 600,000,000 = 120; zones west of it give negative
  // minutes.
  return static_cast<int>((ticks(local) - ticks(utc)) / 600000000LL);
}

int64_t tWin32Platform::UniversalSeconds() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  // 100-nanosecond steps since 1601; 11644473600 seconds lie before 1970.
  const uint64_t steps = static_cast<uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
  return static_cast<int64_t>(steps / 10000000) - 11644473600LL;
}

// Process ids are multiples of 4: the quotient keeps every bit that differs.
uint32_t tWin32Platform::ProcessNumber() { return GetCurrentProcessId() / 4; }

uint32_t tWin32Platform::AvailableMemory() {
  MEMORYSTATUS status;
  status.dwLength = sizeof(status);
  GlobalMemoryStatus(&status);
  return AvailableMemoryOf(status.dwAvailVirtual, status.dwAvailPhys,
                           status.dwAvailPageFile);
}

bool tWin32Platform::EnvironmentValue(const std::string& name,
                                      std::string& value) {
  const DWORD capacity = 32768;
  std::vector<char> buffer(capacity);
  // Clears an older ERROR_ENVVAR_NOT_FOUND, which would make a variable set to an empty value look
  // missing.
  SetLastError(ERROR_SUCCESS);
  DWORD length = GetEnvironmentVariableA(name.c_str(), buffer.data(), capacity);
  if (length == 0) {
    // A variable set to an empty value also gives 0, without an error.
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return false;
    value.clear();
    return true;
  }
  if (length >= capacity) return false;  // cannot happen: values are shorter
  value.assign(buffer.data(), length);
  return true;
}

std::string tWin32Platform::ExecutablePath() {
  const DWORD capacity = 32768;
  std::vector<char> buffer(capacity);
  DWORD length = GetModuleFileNameA(nullptr, buffer.data(), capacity);
  // A result equal to the capacity means a path cut short; an empty text is returned instead.
  if (length == 0 || length >= capacity) return std::string();
  return std::string(buffer.data(), length);
}
