// The DOS-style local date-time stamp of directory listings: date word high
// (day, month, year - 1980), time word low (seconds / 2, minute, hour);
// its parts, and the date-time texts of the log lines.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

struct tStampParts {
  uint16_t Year = 0, Month = 0, Day = 0;
  uint16_t Hour = 0, Minute = 0, Second = 0;
};

// Inline, as CompareDateTime: the scan decodes and compares the stamp of
// nearly every item it counts.
inline tStampParts DecodeStamp(uint32_t stamp) {
  const uint16_t date = static_cast<uint16_t>(stamp >> 16);
  const uint16_t time = static_cast<uint16_t>(stamp & 0xFFFF);
  tStampParts parts;
  parts.Year = static_cast<uint16_t>(1980 + (date >> 9));
  parts.Month = static_cast<uint16_t>((date >> 5) & 0x0F);
  parts.Day = static_cast<uint16_t>(date & 0x1F);
  parts.Hour = static_cast<uint16_t>(time >> 11);
  parts.Minute = static_cast<uint16_t>((time >> 5) & 0x3F);
  parts.Second = static_cast<uint16_t>((time & 0x1F) * 2);
  return parts;
}
// The date and time of day of a local date-time.
tStampParts StampPartsOf(const tDateTime& when);
// A real date and time of day: month 1 to 12, a day that the month has
// (leap years counted), hour below 24, minute and second below 60.
bool IsCalendarDateTime(const tStampParts& parts);
// The stamp of a local date-time; years outside 1980 to 2107 are clamped.
uint32_t StampOfDateTime(const tDateTime& when);
// -1, 0 or 1 as a is before, equal to or after b: by date, then, with
// withTime, by time of day.
inline int CompareDateTime(const tStampParts& a, const tStampParts& b, bool withTime) {
  const auto compare = [](uint16_t x, uint16_t y) { return x < y ? -1 : (x > y ? 1 : 0); };
  int result = compare(a.Year, b.Year);
  if (result == 0) result = compare(a.Month, b.Month);
  if (result == 0) result = compare(a.Day, b.Day);
  if (!withTime || result != 0) return result;
  result = compare(a.Hour, b.Hour);
  if (result == 0) result = compare(a.Minute, b.Minute);
  if (result == 0) result = compare(a.Second, b.Second);
  return result;
}

// 07:05:04  09/11/1999.
std::string StampText(uint16_t year, uint16_t month, uint16_t day,
                      uint16_t hour, uint16_t minute, uint16_t second);
std::string StampText(const tStampParts& parts);
// A stamp that is no calendar date-time is shown as its fields decode
// (00:00:00  00/00/1980 for a zero stamp): the text only goes to the log.
std::string FileStampText(uint32_t stamp);
