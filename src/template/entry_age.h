// The age of a queue entry as the report shows it. February has 29 days in
// every year divisible by 4 (no century rule), the years between the entry's
// year and this year are not counted, and the days wrap as an 8-bit number.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct tAge {
  uint8_t Days = 0;
  int Hours = 0;    // 0 to 23
  int Minutes = 0;  // 0 to 59
};

// Month 1 to 12; a month outside that range counts 31 days.
int DaysInMonth(unsigned month, unsigned year);
// Days from the date (year, month, day) to today's date of now.
uint8_t AgeInDays(unsigned year, unsigned month, unsigned day,
                  const tDateTime& now);
// Days, hours and minutes from the date-time to now; seconds are ignored.
tAge AgeDaysHoursMinutes(unsigned year, unsigned month, unsigned day,
                         unsigned hour, unsigned minute, const tDateTime& now);
