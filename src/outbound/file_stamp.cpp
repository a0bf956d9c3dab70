/*
 * Packs local date-times into 32-bit stamps, checks parts against the calendar and formats them as
 * text. Packing and formatting do not validate: excess bits are masked off or numbers printed as
 * they stand, so IsCalendarDateTime has to be asked separately.
 */
#include "outbound/file_stamp.h"

#include "config/text.h"

tStampParts StampPartsOf(const tDateTime& when) {
  return {when.Year, when.Month, when.Day, when.Hour, when.Minute, when.Second};
}

namespace {

bool IsLeapYear(unsigned year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 to 12, since it indexes the table unchecked; IsCalendarDateTime tests it first.
unsigned DaysInMonth(unsigned year, unsigned month) {
  static const unsigned days[12] = {31, 28, 31, 30, 31, 30,
                                    31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return days[month - 1];
}

}  // namespace

bool IsCalendarDateTime(const tStampParts& parts) {
  if (parts.Month < 1 || parts.Month > 12) return false;
  if (parts.Day < 1 || parts.Day > DaysInMonth(parts.Year, parts.Month))
    return false;
  return parts.Hour < 24 && parts.Minute < 60 && parts.Second < 60;
}

uint32_t StampOfDateTime(const tDateTime& when) {
  // Only the year is clamped, to what seven bits hold: 1975 is stored as 1980, 2110 as 2107.
  unsigned year = when.Year < 1980 ? 0u : when.Year - 1980u;
  if (year > 127) year = 127;
  const uint32_t date = (year << 9) | ((when.Month & 0x0Fu) << 5) |
                        (when.Day & 0x1Fu);
  // Seconds are halved to fit five bits, so an odd one is lost: 07:05:05 gives 14336 + 160 + 2 =
  // 0x38A2, which decodes to 07:05:04.
  const uint32_t time = ((when.Hour & 0x1Fu) << 11) |
                        ((when.Minute & 0x3Fu) << 5) |
                        ((when.Second / 2u) & 0x1Fu);
  return (date << 16) | time;
}

std::string StampText(uint16_t year, uint16_t month, uint16_t day,
                      uint16_t hour, uint16_t minute, uint16_t second) {
  return TwoDigitText(hour) + ":" + TwoDigitText(minute) + ":" + TwoDigitText(second) +
         "  " + TwoDigitText(day) + "/" + TwoDigitText(month) + "/" +
         DecimalText(year);
}

std::string StampText(const tStampParts& parts) {
  return StampText(parts.Year, parts.Month, parts.Day, parts.Hour,
                   parts.Minute, parts.Second);
}

std::string FileStampText(uint32_t stamp) { return StampText(DecodeStamp(stamp)); }
