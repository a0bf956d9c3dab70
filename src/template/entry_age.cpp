#include "template/entry_age.h"

int DaysInMonth(unsigned month, unsigned year) {
  static const int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  if (month == 2 && year % 4 == 0) return 29;
  return Days[month - 1];
}

namespace {

// Days of the months first to last (inclusive) of year; none when first > last.
long DaysOfMonths(long first, long last, unsigned year) {
  long days = 0;
  for (long month = first; month <= last && month <= 12; ++month)
    days += DaysInMonth(static_cast<unsigned>(month), year);
  return days;
}

}  // namespace

uint8_t AgeInDays(unsigned y, unsigned m, unsigned d, const tDateTime& now) {
  const unsigned Y = now.Year, M = now.Month, D = now.Day;
  long days;
  if (y < Y) {
    days = DaysOfMonths(long(m) + 1, 12, y) + DaysInMonth(m, y) - long(d) +
           DaysOfMonths(1, long(M) - 1, Y) + long(D);
  } else if (m < M) {
    days = DaysOfMonths(long(m) + 1, long(M) - 1, Y) + DaysInMonth(m, Y) -
           long(d) + long(D);
  } else {
    days = long(D) - long(d);
  }
  // Modulo 256, also for a date later than today.
  return static_cast<uint8_t>(static_cast<unsigned long>(days) & 0xFF);
}

tAge AgeDaysHoursMinutes(unsigned year, unsigned month, unsigned day,
                         unsigned hour, unsigned minute, const tDateTime& now) {
  tAge age;
  age.Days = AgeInDays(year, month, day, now);
  const long then = long(hour) * 60 + long(minute);
  const long current = long(now.Hour) * 60 + long(now.Minute);
  long minutes;
  if (then > current) {
    age.Days = static_cast<uint8_t>(age.Days - 1);
    minutes = 1440 - (then - current);
  } else {
    minutes = current - then;
  }
  // Only a time of day beyond 23:59 could leave this range; keep the
  // text in its fixed columns even then.
  if (minutes < 0) minutes = 0;
  if (minutes > 1439) minutes = 1439;
  age.Hours = static_cast<int>(minutes / 60);
  age.Minutes = static_cast<int>(minutes % 60);
  return age;
}
