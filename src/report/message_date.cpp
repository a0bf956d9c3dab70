/*
 * Turns one clock reading into the two date forms; both results depend on the argument alone.
 */
#include "report/message_date.h"

#include "config/text.h"

#include "config/date_names.h"

namespace {

std::string TwoDigits(unsigned n) { return TwoDigitText(n % 100); }

}  // namespace

tDosStamp DosStampOf(const tDateTime& when) {
  tDosStamp stamp;
  if (when.Year < 1980 || when.Year > 2099) return stamp;
  // 5 November 1999 gives 5 + 32 * 11 + 512 * 19 = 10085; even the end of 2099 gives 61343, which
  // fits 16 bits.
  stamp.Date = uint16_t(when.Day + 32 * when.Month + 512 * (when.Year - 1980));
  stamp.Time = uint16_t(when.Second / 2 + 32 * when.Minute + 2048 * when.Hour);
  return stamp;
}

std::string MessageDateTextOf(const tDateTime& when) {
  // A month the clock cannot give must not index past the name table.
  const std::string month =
      when.Month >= 1 && when.Month <= 12 ? MonthAbbreviation(when.Month) : "???";
  return TwoDigits(when.Day) + " " + month + " " + TwoDigits(when.Year) + "  " +
         TwoDigits(when.Hour) + ":" + TwoDigits(when.Minute) + ":" +
         TwoDigits(when.Second);
}
