#include "platform/platform.h"
#include "template/fields_age.h"
#include "template/fields_handlers.h"
#include "template/fields_layout.h"
#include "template/fields_params.h"

namespace {

uint8_t EntryAgeInDays(const tQueueEntry& entry) {
  return AgeInDays(entry.OldestYear, entry.OldestMonth, entry.OldestDay,
                   Platform().LocalNow());
}

// "(" N "," C ")" with the "(" at offset open and N of one to maxDigits
// characters, whichever is followed first by ",".
bool ParseLimitAndFill(const tFieldLine& field, size_t open, size_t maxDigits,
                       int32_t& limit, char& fill, size_t& close) {
  if (!field.Is(open, '(')) return false;
  size_t comma = tFieldLine::NoOffset;
  for (size_t digits = 1; digits <= maxDigits; ++digits) {
    if (field.Is(open + 1 + digits, ',')) {
      comma = open + 1 + digits;
      break;
    }
  }
  if (comma == tFieldLine::NoOffset) return false;
  if (!ParsePlainDecimal(field.Text(open + 1, comma), limit)) return false;
  if (!field.Has(comma + 1) || !field.Is(comma + 2, ')')) return false;
  fill = field.At(comma + 1);
  close = comma + 2;
  return true;
}

}  // namespace

// "@FDAYS(" N "," C ")": the age in days when it is at most N (N above 90
// counts as 90), C otherwise; always two characters.
FieldResult FDaysField(const std::string& line, size_t pos) {
  int32_t limit;
  char fill;
  size_t close;
  if (!ParseLimitAndFill(tFieldLine(line, pos), 6, 2, limit, fill, close))
    return Malformed();
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) return Expanded("  ", close);
  if (limit > 90) limit = 90;
  const uint8_t age = EntryAgeInDays(*entry);
  const std::string text = age <= limit ? std::to_string(age) : std::string(1, fill);
  return Expanded(PadLeft(text, 2), close);
}

// "@CDAYS(" A "," W ")": the age in days padded to W, never cut.
FieldResult CDaysField(const std::string& line, size_t pos) {
  tLayoutParams params;
  if (!ParseLayoutParams(tFieldLine(line, pos), 5, psWidth, params)) return Malformed();
  const tQueueEntry* entry = CurrentQueueEntry();
  const std::string text = entry ? std::to_string(EntryAgeInDays(*entry)) : std::string();
  return Expanded(PadText(text, params.AlignRight, params.Width), params.Consumed);
}

// "@FROMDAY": the oldest date as DD-MM-YYYY; ten blanks without an entry.
FieldResult FromDayField(const std::string&, size_t) {
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) return Expanded(std::string(10, ' '), 7);
  return Expanded(TwoDigitText(entry->OldestDay) + "-" + TwoDigitText(entry->OldestMonth) +
                      "-" + std::to_string(entry->OldestYear),
                  7);
}

// "@CDAYTIME(" N "," C ")": C (or a blank when the age is under N days),
// the days right-aligned in four and "-" (five blanks for 0 days), then
// hours and minutes as HH:MM; always 11 characters.
FieldResult CDayTimeField(const std::string& line, size_t pos) {
  int32_t limit;
  char fill;
  size_t close;
  if (!ParseLimitAndFill(tFieldLine(line, pos), 9, 3, limit, fill, close))
    return Malformed();
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) return Expanded(std::string(11, ' '), close);
  const tAge age = AgeDaysHoursMinutes(entry->OldestYear, entry->OldestMonth,
                                       entry->OldestDay, entry->OldestHour,
                                       entry->OldestMinute, Platform().LocalNow());
  std::string body = age.Days != 0 ? PadLeft(std::to_string(age.Days), 4) + "-"
                                   : std::string(5, ' ');
  body += TwoDigitText(age.Hours) + ":" + TwoDigitText(age.Minutes);
  const char lead = age.Days >= limit ? fill : ' ';
  return Expanded(std::string(1, lead) + body, close);
}
