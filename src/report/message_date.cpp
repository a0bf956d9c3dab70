#include "report/message_date.h"

#include "config/text.h"

#include "config/date_names.h"

namespace {

std::string TwoDigits(unsigned n) { return TwoDigitText(n % 100); }

std::string HexDigits(uint32_t value, int count) {
  static const char Digits[] = "0123456789ABCDEF";
  std::string text(count, '0');
  for (int i = count - 1; i >= 0; --i, value >>= 4) text[i] = Digits[value & 15];
  return text;
}

}  // namespace

tDosStamp DosStampOf(const tDateTime& when) {
  tDosStamp stamp;
  if (when.Year < 1980 || when.Year > 2099) return stamp;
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

std::string MsgIdStamp(const tDateTime& when) {
  const tDosStamp stamp = DosStampOf(when);
  return HexDigits((uint32_t(stamp.Date) << 16) | stamp.Time, 8);
}
