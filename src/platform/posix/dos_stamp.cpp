#include "platform/posix/dos_stamp.h"

#include <ctime>

uint32_t DosStampOf(long long unixTime) {
  const time_t t = static_cast<time_t>(unixTime);
  struct tm local;
  if (!localtime_r(&t, &local)) return 0x00210000;  // 1 January 1980
  const int year = local.tm_year + 1900;
  if (year < 1980) return 0x00210000;
  if (year > 2107) return 0xFF9FBF7D;  // 31 December 2107, 23:59:58
  const uint32_t date = static_cast<uint32_t>(local.tm_mday + 32 * (local.tm_mon + 1) + 512 * (year - 1980));
  const uint32_t time = static_cast<uint32_t>(local.tm_sec / 2 + 32 * local.tm_min + 2048 * local.tm_hour);
  return (date << 16) | time;
}
