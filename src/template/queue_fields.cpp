#include "template/queue_fields.h"

#include <cmath>

#include "config/address.h"
#include "config/text.h"
#include "platform/platform.h"
#include "template/entry_age.h"
#include "template/field_layout.h"
#include "template/field_params.h"

const tQueueEntry* CurrentQueueEntry() {
  tQueue& queue = Queue();
  return queue.HasCursor() ? &queue.Current() : nullptr;
}

// "@NODE(" A "," W ")": the entry's address aligned to W.
FieldResult NodeField(const std::string& line, size_t pos) {
  tLayoutParams params;
  if (!ParseLayoutParams(tFieldLine(line, pos), 4, psWidth, params)) return Malformed();
  const tQueueEntry* entry = CurrentQueueEntry();
  const std::string text = entry ? AddressText(entry->Address) : std::string();
  return Expanded(AlignText(text, params.AlignRight, params.Width), params.Consumed);
}

namespace {

// The values of the three mail kinds that a kinds text selects from.
struct tKindValues {
  uint64_t NetMail = 0, ArcMail = 0, Files = 0;
};

// Of an entry or of the queue's totals. Sizes are taken unsigned: they are
// byte counts, far from wrapping, and repeated kind letters must not make
// the sum undefined.
template <typename tSource>
tKindValues SizesOf(const tSource& source) {
  return {uint64_t(source.NetMailSize), uint64_t(source.ArcMailSize),
          uint64_t(source.FilesSize)};
}
template <typename tSource>
tKindValues CountsOf(const tSource& source) {
  return {source.NetMailCount, source.ArcMailCount, source.FilesCount};
}

// "(" A "," K "," [S "," U ","] W ")" after a name of nameLength letters:
// the sum of the selected values aligned to W, in unit U with S between
// digit groups for the size fields (psKindsUnit), in plain decimal for the
// count fields (psKinds). Without values (no current entry) the field is
// blank in its width.
FieldResult KindsSumField(const std::string& line, size_t pos, size_t nameLength,
                          tParamShape shape, const tKindValues* values) {
  tLayoutParams params;
  if (!ParseLayoutParams(tFieldLine(line, pos), nameLength, shape, params)) return Malformed();
  std::string text;
  if (values) {
    const uint64_t sum =
        SumOfKinds<uint64_t>(params.Kinds, values->NetMail, values->ArcMail, values->Files);
    text = (shape & psUnit)
               ? FormatNumber64(params.Unit, params.Separator, static_cast<int64_t>(sum))
               : std::to_string(sum);
  }
  return Expanded(AlignText(text, params.AlignRight, params.Width), params.Consumed);
}

// The share in per cent with two decimals, rounded half up, at least
// "0.00"; a share outside 0 to 100000 per cent (only when the totals do not
// belong to the queue) is held at that range.
std::string ShareText(double share) {
  if (!std::isfinite(share) || share < 0) share = 0;
  if (share > 100000) share = 100000;
  const long hundredths = static_cast<long>(std::floor(share * 100 + 0.5));
  return std::to_string(hundredths / 100) + "." + TwoDigitText(hundredths % 100);
}

}  // namespace

FieldResult MSizeField(const std::string& line, size_t pos) {
  const tQueueEntry* entry = CurrentQueueEntry();
  const tKindValues sizes = entry ? SizesOf(*entry) : tKindValues();
  return KindsSumField(line, pos, 5, psKindsUnit, entry ? &sizes : nullptr);
}

FieldResult TSizeField(const std::string& line, size_t pos) {
  const tKindValues sizes = SizesOf(Queue().Totals);
  return KindsSumField(line, pos, 5, psKindsUnit, &sizes);
}

// The entry's share of the queue's total size: six characters with a
// decimal comma, such as "100,00", " 45,68" or "  5,50". An empty total
// (a queue of flags and empty items only) gives every entry "  0,00"; no
// current entry gives six blanks.
FieldResult PercentField(const std::string&, size_t) {
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) return Expanded(std::string(6, ' '), 7);
  const int64_t total = Queue().Totals.TotalSize;
  const double share =
      total > 0 ? double(entry->TotalSize()) / double(total) * 100 : 0.0;
  std::string text = PadLeft(ShareText(share), 6);
  text[text.find('.')] = ',';
  return Expanded(text, 7);
}

namespace {

bool IsCrashClass(char c) { return c == 'C' || c == 'D' || c == 'I'; }

// Position 1 to 8 of the flags; a space where the text is short.
char FlagAt(const std::string& flags, size_t position) {
  return position <= flags.size() ? flags[position - 1] : ' ';
}

}  // namespace

std::string FlavourSummary(const std::string& flags) {
  std::string summary;
  for (size_t position = 8; position >= 2; --position) {
    const char c = FlagAt(flags, position);
    if (c == ' ') continue;
    if (summary.empty()) {
      summary = std::string(1, c);
    } else if (IsCrashClass(c) && IsCrashClass(summary[0])) {
      // Only the strongest: immediate before crash before direct.
      if (summary[0] == 'D' || (summary[0] == 'C' && c == 'I')) summary[0] = c;
    } else {
      summary = std::string(1, c) + summary;
    }
  }
  if (summary.size() < 5) summary = std::string(5 - summary.size(), ' ') + summary;
  return summary + FlagAt(flags, 1);
}

// No current entry: blanks, as many as the entry's flags would fill.
FieldResult FlagsField(const std::string&, size_t) {
  const tQueueEntry* entry = CurrentQueueEntry();
  return Expanded(entry ? entry->Flags : std::string(8, ' '), 5);
}

FieldResult PFlagsField(const std::string&, size_t) {
  const tQueueEntry* entry = CurrentQueueEntry();
  return Expanded(entry ? FlavourSummary(entry->Flags) : std::string(6, ' '), 6);
}

namespace {

uint8_t EntryAgeInDays(const tQueueEntry& entry) {
  return AgeInDays(entry.OldestYear, entry.OldestMonth, entry.OldestDay,
                   Platform().LocalNow());
}

struct tLimitAndFill {
  int32_t Limit = 0;
  char Fill = ' ';
  size_t Close = 0;  // offset of the ")"
};

// "(" N "," C ")" with the "(" at offset open and N of one to maxDigits
// characters, whichever is followed first by ",".
bool ParseLimitAndFill(const tFieldLine& field, size_t open, size_t maxDigits,
                       tLimitAndFill& params) {
  if (!field.Is(open, '(')) return false;
  size_t comma = tFieldLine::NoOffset;
  for (size_t digits = 1; digits <= maxDigits; ++digits) {
    if (field.Is(open + 1 + digits, ',')) {
      comma = open + 1 + digits;
      break;
    }
  }
  if (comma == tFieldLine::NoOffset) return false;
  if (!ParsePlainDecimal(field.Text(open + 1, comma), params.Limit)) return false;
  if (!field.Has(comma + 1) || !field.Is(comma + 2, ')')) return false;
  params.Fill = field.At(comma + 1);
  params.Close = comma + 2;
  return true;
}

}  // namespace

// "@FDAYS(" N "," C ")": the age in days when it is at most N (N above 90
// counts as 90), C otherwise; always two characters.
FieldResult FDaysField(const std::string& line, size_t pos) {
  tLimitAndFill params;
  if (!ParseLimitAndFill(tFieldLine(line, pos), 6, 2, params)) return Malformed();
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) return Expanded("  ", params.Close);
  const int32_t limit = params.Limit > 90 ? 90 : params.Limit;
  const uint8_t age = EntryAgeInDays(*entry);
  const std::string text = age <= limit ? std::to_string(age) : std::string(1, params.Fill);
  return Expanded(PadLeft(text, 2), params.Close);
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
  tLimitAndFill params;
  if (!ParseLimitAndFill(tFieldLine(line, pos), 9, 3, params)) return Malformed();
  const tQueueEntry* entry = CurrentQueueEntry();
  if (!entry) return Expanded(std::string(11, ' '), params.Close);
  const tAge age = AgeDaysHoursMinutes(entry->OldestYear, entry->OldestMonth,
                                       entry->OldestDay, entry->OldestHour,
                                       entry->OldestMinute, Platform().LocalNow());
  std::string body = age.Days != 0 ? PadLeft(std::to_string(age.Days), 4) + "-"
                                   : std::string(5, ' ');
  body += TwoDigitText(age.Hours) + ":" + TwoDigitText(age.Minutes);
  const char lead = age.Days >= params.Limit ? params.Fill : ' ';
  return Expanded(std::string(1, lead) + body, params.Close);
}

FieldResult CFilesField(const std::string& line, size_t pos) {
  const tQueueEntry* entry = CurrentQueueEntry();
  const tKindValues counts = entry ? CountsOf(*entry) : tKindValues();
  return KindsSumField(line, pos, 6, psKinds, entry ? &counts : nullptr);
}

FieldResult TFilesField(const std::string& line, size_t pos) {
  const tKindValues counts = CountsOf(Queue().Totals);
  return KindsSumField(line, pos, 6, psKinds, &counts);
}
